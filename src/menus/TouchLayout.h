#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

class UIButtons;

// The player's touch layout on a group of on-screen buttons (the fight's,
// and the settings' preview of them): "touch_size" scales each button and
// its distance from its screen corner, "touch_left_handed" mirrors them
// left to right (the block and the rage button change sides, each punch
// column goes over), "touch_opacity" fades the discs and their icons.
//
//   "Controls": {"TouchLayout": {"buttons": ["Controls/HPLeft#UIRect", ...],
//                                "discs": ["Controls/HPLeft#UIImage", ...],
//                                "shown": "Interface#UIButtons"}}
//
// The places and sizes set in the scene are the 100 %, right-handed layout.
// Follows the settings as they change (the panel over a paused fight).
class TouchLayout : public engine::Component {
    BB_COMPONENT(TouchLayout)
public:
    // 30 % is the discs' opacity the fight has always had.
    static constexpr int kDefaultOpacity = 30;

    std::vector<engine::Ref<engine::UIRect>> buttons;  // moved and scaled
    std::vector<engine::Ref<engine::UIImage>> discs;   // faded, with their first child's image
    // When set, the discs are shown and hidden through it (the fight's fade
    // in): the layout gives it the opacity to show them with.
    engine::Ref<UIButtons> shown;

    // size and opacity in percent.
    void Apply(int size, int opacity, bool leftHanded);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    struct Base {
        glm::vec2 anchor;
        glm::vec2 position;
        glm::vec2 size;
    };
    void OnSettingChanged(const std::string& key, int value);
    void ApplySettings();

    std::vector<Base> base_;
    float discAlpha_ = 0.3f;  // the first disc's, as set in the scene
};
