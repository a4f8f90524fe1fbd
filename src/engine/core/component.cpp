/*
 * Implements the parts of a component that reach into its world: switching it on and off, stopping
 * its routines, delayed calls and error messages. Switching and stopping skip the world when there
 * is none, whereas world() and time() dereference the object and its world unchecked, so they need
 * an attached component.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/component_key.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() {
    if (routineCount_ > 0 && object_ && object_->world())
        object_->world()->routines().stopAll(this);
}

World& Component::world() const {
    return *object_->world();
}

const Time& Component::time() const {
    return world().time();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* w = object_ ? object_->world() : nullptr;
    if (!w) return;
    // Comes before the early return, so the world hears of the change even while the object is
    // inactive.
    w->componentChanged(*this);
    if (!created_ || destroying_ || object_->isDestroying() || !object_->activeInHierarchy())
        return;
    // The flag keeps onEnable and onDisable in pairs, and is set before the hook so that a
    // setEnabled call inside it sees the new state.
    if (enabled && !notifiedEnabled_) {
        notifiedEnabled_ = true;
        onEnable();
    } else if (!enabled && notifiedEnabled_) {
        notifiedEnabled_ = false;
        onDisable();
    }
}

void Component::stopRoutine(RoutineHandle& handle) {
    if (World* w = object_ ? object_->world() : nullptr) w->routines().stop(handle);
    handle = {};
}

void Component::stopAllRoutines() {
    if (World* w = object_ ? object_->world() : nullptr) w->routines().stopAll(this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    World* w = object_ ? object_->world() : nullptr;
    return w && w->routines().isRunning(handle);
}

// `fn` is taken by value, so the coroutine keeps its own copy alive across the wait.
Routine Component::delayedCall(double seconds, std::function<void()> fn) {
    co_await Seconds(seconds);
    fn();
}

RoutineHandle Component::callAfter(double seconds, std::function<void()> fn) {
    return startRoutine(delayedCall(seconds, std::move(fn)));
}

std::string Component::describePath() const {
    std::string p = object_ ? object_->path() : std::string("?");
    return p + "#" + componentKey(*this);
}

void Component::sceneError(std::string_view key, std::string_view message) const {
    // The key alone decides, so a message whose text changes is still logged once.
    if (std::find(reportedErrors_.begin(), reportedErrors_.end(), key) != reportedErrors_.end())
        return;
    reportedErrors_.emplace_back(key);
    Log::error(describePath() + ": " + std::string(message));
}

}  // namespace engine
