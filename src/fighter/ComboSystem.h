#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

enum class ComboState : int {
    Simple = 0,    // tokens are only collected
    Animated = 1,  // each token also advances or clears the row display
};

BB_ENUM_NAMES(ComboState, "Simple", "Animated");

// The fatality tracker of the finish-him phase: the last tokens as a string
// (read by the match), and the on-screen row of token buttons lit one by one
// as the player enters them in order.
class ComboSystem : public engine::Component {
    BB_COMPONENT(ComboSystem)
public:
    static ComboSystem* Instance(const engine::World& world);

    ComboState comboState = ComboState::Simple;
    std::string currentCombo;  // comboList joined without separators
    int maxcombosize = 5;
    std::vector<std::string> comboList;
    int positioncombo = 0;  // row index of the next token to match
    // The row; its children, in order, are named by their tokens and each
    // holds a press marker named "press".
    engine::Ref<engine::SceneObject> ui_buttons_fatality;
    std::vector<engine::Ref<engine::SceneObject>> ui_combo;  // built on the first frame

    void AddCombo(std::string name);
    void CleanCombo();
    bool GetPosCombo(std::string c);
    void CleanButtonUI();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine AnimScale(int pos);
};
