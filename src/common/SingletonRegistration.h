#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

// What a second live copy of a singleton removes of itself.
enum class DuplicateRemoval {
    WholeObject,    // the copy's whole scene object
    ComponentOnly,  // only the copy's own component
};

// Registers `self` in the class-wide `instance` unless another live copy
// holds it. A registered instance whose scene was unloaded reads as empty, so
// it counts as absent. Returns false when `self` is a duplicate: its removal
// is then queued (end of frame) and the caller stops.
template <class T>
bool RegisterSingleton(engine::Ref<T>& instance, T& self, DuplicateRemoval removal) {
    T* current = instance.get();
    if (current && current != &self && !current->isDestroying() &&
        !current->object().isDestroying()) {
        if (removal == DuplicateRemoval::WholeObject)
            self.world().destroy(self.object());
        else
            self.world().destroy(static_cast<engine::Component&>(self));
        return false;
    }
    instance = engine::Ref<T>(&self);
    return true;
}
