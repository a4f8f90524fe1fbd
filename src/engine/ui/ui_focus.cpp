#include "engine/ui/ui_focus.h"

#include <limits>

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Increases at every enable, so the group enabled last is known in any world.
std::uint64_t nextEnabledOrder = 0;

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

bool anyDown(const Input& in, const std::vector<std::string>& keys) {
    for (const auto& k : keys)
        if (in.keyDown(k)) return true;
    return false;
}

}  // namespace

void FocusGroup::describe(TypeBuilder<FocusGroup>& t) {
    t.section("FOCUS");
    t.field("buttons", &FocusGroup::buttons);
    t.field("marker", &FocusGroup::marker);
    t.field("markerPadding", &FocusGroup::markerPadding);
    t.field("onBack", &FocusGroup::onBack);
    t.field("pressKeys", &FocusGroup::pressKeys);
    t.field("backKeys", &FocusGroup::backKeys);
    t.operation("Focus", &FocusGroup::focus);
    t.operation("Press", &FocusGroup::press);
    t.operation("Back", &FocusGroup::back);
}

std::vector<UIButton*> FocusGroup::candidates() const {
    std::vector<UIButton*> out;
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
    return b && b->canReact() ? b : nullptr;
}

void FocusGroup::focus(UIButton* button) {
    focused_ = Ref<UIButton>(button);
    placeMarker();
}

void FocusGroup::moveFocus(glm::vec2 direction) {
    UIButton* from = focused();
    if (!from) return;
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 at = centre(*from);
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* b : candidates()) {
        if (b == from) continue;
        const glm::vec2 delta = centre(*b) - at;
        const float along = glm::dot(delta, d);
        const float across = std::abs(delta.x * d.y - delta.y * d.x);
        if (along <= 0.0f || across > along) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) focus(best);
}

bool FocusGroup::press() {
    UIButton* b = focused();
    return b && b->click();
}

bool FocusGroup::hasKeys() const {
    if (!isActiveAndEnabled()) return false;
    const auto& groups = world().components<FocusGroup>();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] != this && groups[i]->isActiveAndEnabled() &&
            groups[i]->enabledOrder_ > enabledOrder_)
            return false;
    return true;
}

void FocusGroup::onEnable() {
    enabledOrder_ = ++nextEnabledOrder;
}

void FocusGroup::onUpdate() {
    if (!hasKeys()) return;
    if (!focused()) {
        const auto list = candidates();
        focused_ = Ref<UIButton>(list.empty() ? nullptr : list.front());
    }
    const Input& in = world().input();
    if (in.keyDown("Up")) moveFocus({0, 1});
    if (in.keyDown("Down")) moveFocus({0, -1});
    if (in.keyDown("Left")) moveFocus({-1, 0});
    if (in.keyDown("Right")) moveFocus({1, 0});
    placeMarker();
    if (anyDown(in, pressKeys))
        press();
    else if (anyDown(in, backKeys))
        back();
}

void FocusGroup::placeMarker() {
    UIRect* m = marker.get();
    if (!m) return;
    UIButton* b = focused();
    const auto* rect = b ? b->getComponent<UIRect>() : nullptr;
    m->object().setActive(rect != nullptr);
    if (!rect) return;
    const UIRect::Box box = rect->canvasBox();
    const glm::vec2 scale = m->canvasScale();
    if (scale.x != 0.0f && scale.y != 0.0f) m->size = (box.max - box.min) / scale + markerPadding;
    m->movePivotTo((box.min + box.max) * 0.5f);
}

}  // namespace engine
