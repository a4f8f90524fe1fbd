#pragma once

// Keyboard and gamepad play of a group of buttons: the menu actions
// (MenuActions: arrow keys and the d-pad by default) move a visible focus to
// the nearest button in that direction, MenuConfirm (Enter, the pad's A)
// presses it, MenuBack (Escape, B) raises onBack.
//
//   "Main Panel": {"FocusGroup": {"marker": "Canvas/Focus",
//                                  "onBack": [{"target": "Quit", "operation": "SetActive",
//                                              "argument": true}]}}
//
// Only one group takes the keys at a time: of the active and enabled
// groups, the one enabled last (a dialog shown over a panel takes them from
// the panel, and gives them back when it hides). One group reads the keys
// per frame: a group that another's press shows, or gives the keys back to,
// reads them from the next frame. A hidden group forgets its focus. Buttons that cannot react
// (not interactable, hidden, under a disabled PointerReceiver) are never
// focused; a dimmed button is passed over.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class FocusGroup : public Component {
    BB_COMPONENT(FocusGroup)
public:
    // The buttons to move between; empty: every button below this object.
    // The first that can react is focused when the group takes the keys
    // with nothing focused.
    std::vector<Ref<UIButton>> buttons;
    // The visible focus: centred on the focused button and sized to it plus
    // `markerPadding` (design pixels); hidden while nothing is focused.
    Ref<UIRect> marker;
    glm::vec2 markerPadding{24.0f, 24.0f};  // px
    SceneEvent onBack;
    // The actions (by name, InputActions) that press the focused button and
    // that go back; "key:NAME" or "pad:NAME" takes only the action's keys or
    // only its pad buttons (the tutorial, where the pad's A punches, starts
    // with Enter or the pad's Start).
    std::vector<std::string> pressActions{"MenuConfirm"};
    std::vector<std::string> backActions{"MenuBack"};

    // After the input sampler, before other game code, so a press acts this frame.
    int executionOrder() const override { return -50; }

    // The button with the focus; null when none can react.
    UIButton* focused() const;
    void focus(UIButton* button);
    // Gives the focus of the group that holds `button` (lists it, or has it
    // below with no list) to it: a selection made by pointer or code moves
    // the keys' focus too. False when no group holds it.
    static bool focusInItsGroup(UIButton& button);
    // Moves the focus to the nearest button whose centre lies in `direction`
    // (within 45 degrees of it); stays when there is none.
    void moveFocus(glm::vec2 direction);
    // Clicks the focused button; false when none could react.
    bool press();
    void back() { onBack.invoke(); }
    // Whether this group takes the keys now.
    bool hasKeys() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

private:
    std::vector<UIButton*> candidates() const;
    bool anyDown(const std::vector<std::string>& actions) const;
    void placeMarker();
    bool keysTakenThisFrame() const;

    Ref<UIButton> focused_;
    std::uint64_t enabledOrder_ = 0;
    std::uint64_t keysFrame_ = ~std::uint64_t{0};  // the last frame it read the keys
};

}  // namespace engine
