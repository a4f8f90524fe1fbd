/*
 * Queues pointer events and scripted clicks, then delivers them to buttons in two phases of the
 * frame. Callers only append to the queue; runPhase() calls route(), which hands each entry to
 * down(), up() or a direct click and then empties the queue. down() picks an element with
 * elementAt() and records it under the pointer's id, and up() uses that record to release a
 * virtual button or click a button.
 */
#include "engine/ui/ui_pointer_router.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// One fitting component is enough: an image with raycastTarget off is passed over, yet an enabled
// button on the same object still makes it a target.
bool isRaycastTarget(const SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component& c = o.component(i);
        if (!c.enabled() || c.isDestroying()) continue;
        if (const auto* image = dynamic_cast<const UIImage*>(&c); image && image->raycastTarget)
            return true;
        if (dynamic_cast<const UIButton*>(&c) || dynamic_cast<const VirtualButton*>(&c))
            return true;
    }
    return false;
}

// The nearest enabled button or virtual button on the object or its
// ancestors within its canvas.
Component* pointerElement(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->component(i);
            if (!c.enabled() || c.isDestroying()) continue;
            if (dynamic_cast<UIButton*>(&c) || dynamic_cast<VirtualButton*>(&c)) return &c;
        }
        // Tested after the object's own components, so a button on the canvas object itself still
        // counts while one above the canvas does not.
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

UIPointerRouter::UIPointerRouter(World& world) : world_(world) {
    queue_.reserve(16);
    pointers_.reserve(10);
}

void UIPointerRouter::pointerDown(int id, glm::vec2 position) {
    queue_.push_back({Kind::Down, id, position, {}});
}

void UIPointerRouter::pointerMove(int id, glm::vec2 position) {
    // A pointer keeps the element it went down on wherever it moves.
}

void UIPointerRouter::pointerUp(int id, glm::vec2 position) {
    queue_.push_back({Kind::Up, id, position, {}});
}

void UIPointerRouter::cancelAll() {
    queue_.push_back({Kind::Cancel, 0, {}, {}});
}

bool UIPointerRouter::clickPath(std::string_view path) {
    SceneObject* object = world_.activeScene().find(path);
    if (!object) object = world_.persistentScene().find(path);
    UIButton* button = object ? object->getComponent<UIButton>() : nullptr;
    if (!button) {
        Log::error("click: no button at '" + std::string(path) + "'");
        return false;
    }
    // Only the lookup is immediate. True means the click was queued; route() drops it if the
    // reference no longer yields a button by then.
    queue_.push_back({Kind::Click, 0, {}, Ref<UIButton>(button)});
    return true;
}

void UIPointerRouter::runPhase(FramePhase phase, World&) {
    // Also after the input phase: a backend that reports during it after
    // this system ran still reaches this frame's updates.
    if (phase == FramePhase::Input || phase == FramePhase::SceneActivation) route();
}

void UIPointerRouter::route() {
    // Index loop: a click handler may report more events.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because a handler that reports an event may make the vector reallocate while
        // this one is being handled.
        const Event e = queue_[i];
        switch (e.kind) {
            case Kind::Down:
                down(e.id, e.position);
                break;
            case Kind::Up:
                up(e.id, e.position, true);
                break;
            // Each up() removes the entry it is given, which is what ends the loop.
            case Kind::Cancel:
                while (!pointers_.empty()) up(pointers_.back().id, {}, false);
                break;
            case Kind::Click:
                if (UIButton* b = e.button.get()) b->click();
                break;
        }
    }
    queue_.clear();
}

Component* UIPointerRouter::elementAt(glm::vec2 position) const {
    SceneObject* top = nullptr;
    int topOrder = 0;
    world_.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isDestroying()) return;
        const Canvas* canvas = canvasOf(o);
        if (!canvas || !isRaycastTarget(o)) return;
        const int order = canvas->sortOrder;
        // Later in scene order lies on top at the same sort order.
        if (top && order < topOrder) return;
        const auto* rect = o.getComponent<UIRect>();
        if (!rect || !rect->canvasBox().contains(position)) return;
        // Tested before the object can become the top, so a refused one lets the pointer through
        // to the targets below it.
        if (!pointerInputAllowed(o)) return;
        top = &o;
        topOrder = order;
    });
    return top ? pointerElement(*top) : nullptr;
}

void UIPointerRouter::down(int id, glm::vec2 position) {
    // A pointer that never reported going up is let go first.
    if (std::any_of(pointers_.begin(), pointers_.end(),
                    [&](const Pointer& p) { return p.id == id; }))
        up(id, position, false);
    Component* element = elementAt(position);
    // Recorded even when nothing was hit, so pointersDown() counts the pointer and its up finds an
    // entry to remove.
    pointers_.push_back({id, Ref<Component>(element)});
    if (auto* vb = dynamic_cast<VirtualButton*>(element)) vb->press();
}

void UIPointerRouter::up(int id, glm::vec2 position, bool click) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    // Copied before the erase, which invalidates the iterator.
    Ref<Component> element = it->element;
    pointers_.erase(it);
    Component* c = element.get();
    if (!c) return;
    if (auto* vb = dynamic_cast<VirtualButton*>(c)) {
        // With pointers 1 and 2 on the same virtual button, lifting 1 finds 2 still there and
        // keeps it held; lifting 2 then releases it.
        if (!heldByOther(*c, id)) vb->release();
    } else if (auto* button = dynamic_cast<UIButton*>(c)) {
        // Looked up anew at the release point, so sliding off the button, or another target
        // covering it since, means no click.
        if (click && elementAt(position) == c) button->click();
    }
}

bool UIPointerRouter::heldByOther(const Component& element, int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.id != id && p.element.get() == &element; });
}

}  // namespace engine
