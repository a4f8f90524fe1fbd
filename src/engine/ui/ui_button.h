#pragma once

#include <string>

#include "engine/core/describe.h"
#include "engine/core/scene_event.h"

namespace engine {

// A clickable UI element: a click (press and release inside its rectangle)
// raises onClick, unless the button is not interactable or the canvas's
// pointer receiver is disabled.
class UIButton : public Component {
    BB_COMPONENT(UIButton)
public:
    SceneEvent onClick;
    bool interactable = true;

    // As if clicked (scripted input and tests): raises onClick when the
    // button may react now.
    bool click();
    bool canReact() const;
};

// Takes pointer input for the UI under it (on its object and children).
// While disabled, no button or virtual button below it reacts.
class PointerReceiver : public Component {
    BB_COMPONENT(PointerReceiver)
};

// An on-screen touch button that feeds the input state under its name:
// pressed this frame and held, read through Input::buttonDown / button.
class VirtualButton : public Component {
    BB_COMPONENT(VirtualButton)
public:
    std::string buttonName;

    void press();
    void release();
    bool canReact() const;

protected:
    void onDisable() override;
};

// Pointer routing: the backend reports pointer (mouse or finger) events in
// canvas design pixels; each pointer id keeps the button it went down on.
class UIPointerRouter;

}  // namespace engine
