#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/TemplateCopy.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

// An ordered pool of scene objects (T = engine::SceneObject) or of one
// component type on them, working on its owner's own fields: the list and the
// size field. An item is busy while its scene object is active and free while
// it is hidden. Pools only grow.
//
// The pool never places, shows or plays an item: the caller does, in the
// order its effect needs.
// The most copies a pool's size field may ask for in content: far past any
// fight's needs, so a typo cannot copy until memory runs out.
inline constexpr int kMaxPoolSize = 1000;

template <class T>
class ObjectPool {
public:
    // `templateField` names the owner's template field in scene errors.
    ObjectPool(engine::Component& owner, std::vector<engine::Ref<T>>& list, int& size,
               std::string_view templateField)
        : owner_(owner), list_(list), size_(size), templateField_(templateField) {}

    // Picks the template of each new copy (one template, or one of several).
    using TemplatePicker = std::function<T*()>;

    // Appends `mount` hidden copies, children of `parent` (world placement
    // kept; the scene root when there is no parent). False, with one scene
    // error, when there is no template to copy.
    bool Create(int mount, const TemplatePicker& pick, engine::SceneObject* parent) {
        for (int i = 0; i < mount; ++i)
            if (!Append(pick, parent)) return false;
        return true;
    }
    bool Create(int mount, const engine::Ref<T>& templ, engine::SceneObject* parent) {
        return Create(mount, Single(templ), parent);
    }

    // The first free item from index 0; nullptr when every item is busy.
    T* FirstFree() const {
        for (const auto& item : list_)
            if (T* t = item.get(); t && !ObjectOf(*t).activeSelf() && !ObjectOf(*t).isDestroying())
                return t;
        return nullptr;
    }

    // The first free item, or, when every item is busy, one new copy appended
    // at the end, with the size field grown to the list's length. nullptr only
    // when a copy cannot be made (a scene error was reported).
    T* Acquire(const TemplatePicker& pick, engine::SceneObject* parent) {
        if (T* free = FirstFree()) return free;
        T* added = Append(pick, parent);
        if (added) size_ = static_cast<int>(list_.size());
        return added;
    }
    T* Acquire(const engine::Ref<T>& templ, engine::SceneObject* parent) {
        return Acquire(Single(templ), parent);
    }

    static engine::SceneObject& ObjectOf(T& item) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return item;
        else
            return item.object();
    }

private:
    static TemplatePicker Single(const engine::Ref<T>& templ) {
        return [templ] { return templ.get(); };
    }

    T* Append(const TemplatePicker& pick, engine::SceneObject* parent) {
        T* templ = pick ? pick() : nullptr;
        if (!templ) {
            owner_.sceneError(templateField_, "field '" + templateField_ +
                                                  "' is not set: the pool cannot create objects");
            return nullptr;
        }
        engine::SceneObject* copy = CopyTemplate(owner_.world(), ObjectOf(*templ));
        T* item = copy ? ItemOn(*copy) : nullptr;
        if (!item) {
            owner_.sceneError(templateField_,
                              "field '" + templateField_ + "': the template could not be copied");
            if (copy) owner_.world().destroy(*copy);
            return nullptr;
        }
        copy->setActive(false);
        copy->setParent(parent, true);
        // Its effects get their room and its animators their buffers now,
        // not in the frame that first shows it.
        owner_.world().prepare(*copy);
        list_.push_back(engine::Ref<T>(item));
        return item;
    }

    static T* ItemOn(engine::SceneObject& copy) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return &copy;
        else
            return copy.getComponent<T>();
    }

    engine::Component& owner_;
    std::vector<engine::Ref<T>>& list_;
    int& size_;
    std::string templateField_;
};
