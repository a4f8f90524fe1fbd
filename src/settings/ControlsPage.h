#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/input_action.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Translation;
class UIImage;
class UIText;
}

// The settings' Controls page: one ControlRowView per control the game
// reads (InputActions; the fight's in one list, the menus' in another, one
// shown at a time), each with its key and its pad button. A list longer
// than `rowsPerPage` shows that many rows at a time, and MORE turns to the
// next ones (rows big enough to touch on a phone do not all fit). Choosing one opens the dialog,
// which waits for the next key (or pad button) and binds it: a key another
// control of the same list has moves over to that control, which takes this
// one's old key, and the status line says so. The control's own key, Cancel,
// or no press for `waitSeconds` keeps what it had. Every change is kept in
// the settings at once ("key.<Action>", "pad.<Action>"). A window key (F11,
// F12, F3) bound to a control is the control's: the status line says so
// when the page opens and when a bind takes one or gives one back.
class ControlsPage : public engine::Component {
    BB_COMPONENT(ControlsPage)
public:
    engine::Ref<engine::SceneObject> fightColumn;  // the "Fight" group's rows
    engine::Ref<engine::SceneObject> menuColumn;   // every other group's
    engine::Ref<engine::UIImage> fightTab;         // the lists' switches, lit when shown
    engine::Ref<engine::UIImage> menuTab;
    std::string rowTemplate = "templates/settings/control_row.json";
    float rowSpacing = 52;  // design pixels between row centres, down from the column's
    int rowsPerPage = 0;    // 0: the whole list at once
    engine::Ref<engine::SceneObject> moreButton;  // shown while the list has more than one page
    engine::Ref<engine::UIText> moreText;         // "MORE 1/2"
    engine::Ref<engine::SceneObject> dialog;
    engine::Ref<engine::UIText> prompt;      // "PRESS A KEY FOR"
    engine::Ref<engine::UIText> actionText;  // the control's name
    engine::Ref<engine::UIText> status;      // what the last press did
    float waitSeconds = 6;                   // unscaled seconds (the fight under it is paused)

    // Opens the dialog for one control's key or pad button.
    void StartBind(const engine::InputAction& action, engine::InputDevice device);
    void Cancel();
    void ShowFight() { ShowList(true); }
    void ShowMenus() { ShowList(false); }
    // The shown list's next rows (after the last, its first).
    void NextPage();
    int listPage() const { return listPage_; }
    void ResetToDefaults();
    bool waiting() const { return waitingFor_ != nullptr; }
    // The last thing the page said, in English.
    const std::string& statusText() const { return said_; }
    // A text of the page as a language shows it.
    using Shown = std::function<std::string(const engine::Translation&)>;
    // The panel's capitals ("HIGH LEFT PUNCH", "D-PAD UP").
    static std::string Upper(std::string_view text);

protected:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void Build();
    void Finish(int code);
    // Shows the English `pattern` in the player's language, filled with
    // `shown` (names as the player reads them); the log keeps the English,
    // filled with `english`.
    void Say(const char* pattern, std::initializer_list<std::string_view> english,
             std::vector<Shown> shown);
    // The last thing said, made again in the current language.
    void ShowStatus();
    // Which window keys (F11, F12, F3) a control has taken, if any.
    void SayShadowedWindowKeys();
    void RefreshRows();
    void ShowList(bool fight);
    void ShowListPage();

    const engine::InputAction* waitingFor_ = nullptr;
    engine::InputDevice device_ = engine::InputDevice::Keyboard;
    std::uint64_t openedFrame_ = 0;
    double waited_ = 0;  // unscaled seconds
    bool built_ = false;
    std::uint64_t rowsShown_ = 0;     // the bindings' revision the rows show
    std::uint64_t rowsLanguage_ = 0;  // the language's version they are in
    bool fightShown_ = true;
    int listPage_ = 0;
    std::string said_;
    Shown shown_;
};
