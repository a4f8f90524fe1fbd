#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/scene_event.h"

namespace engine {

// A clickable UI element: a click (press and release inside its rectangle)
// raises onClick, unless the button is not interactable, not active and
// enabled, or a disabled PointerReceiver sits on it or an ancestor in its
// canvas.
class UIButton : public Component {
    BB_COMPONENT(UIButton)
public:
    SceneEvent onClick;
    bool interactable = true;

    // As if clicked (scripted input and tests): raises onClick when the
    // button may react now; true when it did.
    bool click();
    bool canReact() const;
    void setInteractable(bool value) { interactable = value; }
};

// Takes pointer input for the UI under it (on its object and children).
// While disabled, no button or virtual button below it reacts, and virtual
// buttons held below it are released.
class PointerReceiver : public Component {
    BB_COMPONENT(PointerReceiver)
protected:
    void onDisable() override;
};

// An on-screen touch button that feeds the input state under its name:
// pressed this frame and held, read through Input::buttonDown / button.
// Releases when disabled or made inactive, so no name stays held.
class VirtualButton : public Component {
    BB_COMPONENT(VirtualButton)
public:
    std::string buttonName;

    // press does nothing while the button may not react or is already held.
    void press();
    void release();
    bool canReact() const;
    bool pressed() const { return pressed_; }

protected:
    void onDisable() override;

private:
    bool pressed_ = false;
};

// True unless a disabled PointerReceiver sits on the object or an ancestor,
// up to and including its canvas's object.
bool pointerInputAllowed(const SceneObject& object);

// Pointer routing: the backend reports pointer (mouse or finger) events in
// canvas design pixels; each pointer id keeps the button it went down on.
class UIPointerRouter;

}  // namespace engine
