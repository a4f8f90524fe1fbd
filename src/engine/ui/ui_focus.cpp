/*
 * Lets keys or a pad move a focus between buttons, press the focused one or go back. Of all active
 * groups in a world, the one enabled last owns the input; a frame stamp keeps a second group from
 * acting on the same frame's presses. In its update the owner makes sure a button is focused,
 * applies moves, places the marker and only then presses or goes back. The focused button is
 * checked again at each use, so one that cannot react counts as no focus.
 */
#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <limits>

#include "engine/core/describe.h"
#include "engine/core/menu_actions.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Increases at every enable, so the group enabled last is known in any world.
std::uint64_t nextEnabledOrder = 0;

// An object counts as below itself, so a button on the group's own object belongs to the group.
bool below(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

glm::vec2 centre(const UIButton& b) {
    const auto* rect = b.getComponent<UIRect>();
    if (!rect) return glm::vec2(0.0f);
    const UIRect::Box box = rect->canvasBox();
    return (box.min + box.max) * 0.5f;
}

// "pad:Pause" -> Pause on the pad only; "MenuConfirm" -> both devices.
struct ActionEntry {
    const InputAction* action = nullptr;
    int devices = 3;  // 1 keys, 2 pad buttons
};

ActionEntry entry(std::string_view text) {
    ActionEntry e;
    if (text.starts_with("key:")) {
        e.devices = 1;
        text.remove_prefix(4);
    } else if (text.starts_with("pad:")) {
        e.devices = 2;
        text.remove_prefix(4);
    }
    // The action is null for an unknown name, and callers must test it.
    e.action = InputActions::find(text);
    return e;
}

}  // namespace

void FocusGroup::describe(TypeBuilder<FocusGroup>& t) {
    t.section("FOCUS");
    t.field("buttons", &FocusGroup::buttons);
    t.field("marker", &FocusGroup::marker);
    t.field("markerPadding", &FocusGroup::markerPadding).unit("px");
    t.field("onBack", &FocusGroup::onBack);
    t.field("pressActions", &FocusGroup::pressActions);
    t.field("backActions", &FocusGroup::backActions);
    t.operation("Focus", &FocusGroup::focus);
    t.operation("Press", &FocusGroup::press);
    t.operation("Back", &FocusGroup::back);
}

std::vector<UIButton*> FocusGroup::candidates() const {
    std::vector<UIButton*> out;
    // A filled list is final: if none of its buttons can react the result is empty, with no
    // fallback to the buttons below the group.
    if (!buttons.empty()) {
        for (const auto& ref : buttons)
            if (UIButton* b = ref.get(); b && b->canReact()) out.push_back(b);
        return out;
    }
    const auto& all = world().components<UIButton>();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->canReact() && below(all[i]->object(), object())) out.push_back(all[i]);
    return out;
}

UIButton* FocusGroup::focused() const {
    UIButton* b = focused_.get();
    // The reference is kept while the button cannot react, so the focus returns with it unless an
    // update has chosen another meanwhile.
    return b && b->canReact() ? b : nullptr;
}

// Null is allowed: it clears the focus and hides the marker.
void FocusGroup::focus(UIButton* button) {
    focused_ = Ref<UIButton>(button);
    placeMarker();
}

// The first group that holds the button takes it, whether or not that group is enabled; false when
// none does.
bool FocusGroup::focusInItsGroup(UIButton& button) {
    const auto& groups = button.world().components<FocusGroup>();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        FocusGroup& g = *groups[i];
        const bool holds =
            g.buttons.empty()
                ? below(button.object(), g.object())
                : std::any_of(g.buttons.begin(), g.buttons.end(),
                              [&](const Ref<UIButton>& b) { return b.get() == &button; });
        if (holds) {
            g.focus(&button);
            return true;
        }
    }
    return false;
}

void FocusGroup::moveFocus(glm::vec2 direction) {
    UIButton* from = focused();
    if (!from) return;
    // The direction must not be zero, as it has no unit vector.
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 at = centre(*from);
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* b : candidates()) {
        if (b == from) continue;
        const glm::vec2 delta = centre(*b) - at;
        const float along = glm::dot(delta, d);
        const float across = std::abs(delta.x * d.y - delta.y * d.x);
        // Only buttons within 45 degrees of the direction count. Moving right, one at offset (40,
        // 60) is out, since 60 across exceeds 40 along. One at (100, 30) scores 100 + 2 * 30 = 160
        // and loses to one at (150, 0), which scores 150.
        if (along <= 0.0f || across > along) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // With nothing in that direction the focus stays put; it does not wrap around.
    if (best) focus(best);
}

bool FocusGroup::press() {
    UIButton* b = focused();
    return b && b->click();
}

bool FocusGroup::hasKeys() const {
    if (!isActiveAndEnabled()) return false;
    const auto& groups = world().components<FocusGroup>();
    // Disabled groups are passed over, so when the newest one closes the keys fall back to the
    // group enabled before it.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] != this && groups[i]->isActiveAndEnabled() &&
            groups[i]->enabledOrder_ > enabledOrder_)
            return false;
    return true;
}

bool FocusGroup::anyDown(const std::vector<std::string>& actions) const {
    const Input& in = world().input();
    for (const auto& text : actions) {
        const ActionEntry e = entry(text);
        if (!e.action) continue;
        if (e.devices == 3 ? in.actionDown(*e.action)
                           : in.actionDown(*e.action, e.devices == 1 ? InputDevice::Keyboard
                                                                     : InputDevice::Pad))
            return true;
    }
    return false;
}

void FocusGroup::onStart() {
    // Reported once here because anyDown skips unknown names silently.
    for (const auto* list : {&pressActions, &backActions})
        for (const auto& text : *list)
            if (!entry(text).action)
                sceneError(list == &pressActions ? "pressActions" : "backActions",
                           "no action '" + text + "'");
}

void FocusGroup::onEnable() {
    // Enabling a group again gives it a new, higher number, which moves it ahead of all the
    // others.
    enabledOrder_ = ++nextEnabledOrder;
}

void FocusGroup::onDisable() {
    // Shown again, it starts from its first button (a dialog from its safe
    // one) unless something focuses another as it shows.
    focused_ = {};
}

bool FocusGroup::keysTakenThisFrame() const {
    const std::uint64_t frame = world().time().frameCount();
    const auto& groups = world().components<FocusGroup>();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]->keysFrame_ == frame) return true;
    return false;
}

void FocusGroup::onUpdate() {
    // A press belongs to the group that read it, not to one it showed or
    // gave the keys back to later in this frame's update list.
    if (!hasKeys() || keysTakenThisFrame()) return;
    // Stamped before anything is acted on: press or back may disable this group or enable another
    // that updates later in the same frame, and that one would read the same key again. Stamping
    // before the check above would make the group block itself.
    keysFrame_ = world().time().frameCount();
    if (!focused()) {
        const auto list = candidates();
        focused_ = Ref<UIButton>(list.empty() ? nullptr : list.front());
    }
    const Input& in = world().input();
    // Canvas y grows upwards. Up and Right in one frame make two moves, the second starting from
    // where the first landed.
    if (in.actionDown(MenuActions::Up)) moveFocus({0, 1});
    if (in.actionDown(MenuActions::Down)) moveFocus({0, -1});
    if (in.actionDown(MenuActions::Left)) moveFocus({-1, 0});
    if (in.actionDown(MenuActions::Right)) moveFocus({1, 0});
    placeMarker();
    // Press wins when both kinds of action go down in the same frame.
    if (anyDown(pressActions))
        press();
    else if (anyDown(backActions))
        back();
}

void FocusGroup::placeMarker() {
    UIRect* m = marker.get();
    if (!m) return;
    UIButton* b = focused();
    const auto* rect = b ? b->getComponent<UIRect>() : nullptr;
    // The marker is hidden when nothing is focused or the focused button has no UIRect to frame.
    m->object().setActive(rect != nullptr);
    if (!rect) return;
    const UIRect::Box box = rect->canvasBox();
    const glm::vec2 scale = m->canvasScale();
    // The box is in canvas units, while `size` is in the marker's own. A 200 x 60 box under a
    // marker scale of 2 with padding 10 gives 110 x 40. At zero scale the old size is kept, as the
    // division has no result.
    if (scale.x != 0.0f && scale.y != 0.0f) m->size = (box.max - box.min) / scale + markerPadding;
    m->movePivotTo((box.min + box.max) * 0.5f);
}

}  // namespace engine
