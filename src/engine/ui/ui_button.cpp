/*
 * Decides whether UI buttons may react and passes presses on, to a scene event for UIButton or to
 * the input state for VirtualButton. Both kinds share pointerInputAllowed, which lets a disabled
 * PointerReceiver lock the controls under it. Disabling a receiver also releases the virtual
 * buttons it covers.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

namespace engine {

bool pointerInputAllowed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            const auto* receiver = dynamic_cast<const PointerReceiver*>(&o->component(i));
            if (receiver && !receiver->isDestroying() && !receiver->enabled()) return false;
        }
        // Tested after the object's own components, so a receiver on the canvas object itself
        // still counts.
        if (o->getComponent<Canvas>()) break;
    }
    return true;
}

bool UIButton::canReact() const {
    return interactable && isActiveAndEnabled() && pointerInputAllowed(object());
}

bool UIButton::click() {
    if (!canReact()) return false;
    onClick.invoke();
    return true;
}

namespace {
void releaseVirtualButtons(SceneObject& o) {
    // Held or not, each one can be told to release: the call does nothing unless the button is
    // pressed.
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* vb = dynamic_cast<VirtualButton*>(&o.component(i))) vb->release();
    for (std::size_t i = 0; i < o.childCount(); ++i) releaseVirtualButtons(*o.child(i));
}
}  // namespace

void PointerReceiver::onDisable() {
    // A held block button would otherwise stay held while the controls are locked.
    releaseVirtualButtons(object());
}

bool VirtualButton::canReact() const {
    return isActiveAndEnabled() && pointerInputAllowed(object());
}

void VirtualButton::press() {
    if (pressed_ || !canReact()) return;
    if (buttonName.empty()) {
        sceneError("buttonName", "a virtual button needs a name");
        return;
    }
    // The flag pairs each pressButton with one releaseButton. It is set after the name check, so a
    // nameless button never counts as held.
    pressed_ = true;
    world().input().pressButton(buttonName);
}

// Unlike press, this does not ask canReact: a button that has just been locked or disabled must
// still be able to let go.
void VirtualButton::release() {
    if (!pressed_) return;
    pressed_ = false;
    world().input().releaseButton(buttonName);
}

void VirtualButton::onDisable() {
    release();
}

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("onClick", &UIButton::onClick);
    t.field("interactable", &UIButton::interactable);
    t.operation("Click", &UIButton::click);
    t.operation("SetInteractable", &UIButton::setInteractable);
}

void PointerReceiver::describe(TypeBuilder<PointerReceiver>& t) {
    // setEnabled belongs to Component; the cast makes it a member pointer of PointerReceiver, the
    // type being described.
    t.operation("SetEnabled", static_cast<void (PointerReceiver::*)(bool)>(&Component::setEnabled));
}

void VirtualButton::describe(TypeBuilder<VirtualButton>& t) {
    t.field("buttonName", &VirtualButton::buttonName);
    t.operation("Press", &VirtualButton::press);
    t.operation("Release", &VirtualButton::release);
}

}  // namespace engine
