#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {

class AssetStore;
class SceneObject;
class World;
class Time;

// Which per-frame hooks a component type overrides (onStart, onUpdate,
// onFixedUpdate): the frame loop visits a component only for those.
enum FrameHooks : std::uint8_t {
    kNoFrameHooks = 0,
    kStartHook = 1,
    kUpdateHook = 2,
    kFixedUpdateHook = 4,
    kAllFrameHooks = 7,
};

// The hooks a type overrides, from the types of &Type::onStart and so on: a
// hook not overridden names Component's own.
template <class Start, class Update, class FixedUpdate>
constexpr FrameHooks frameHooksOf() {
    using Base = void (Component::*)();
    return static_cast<FrameHooks>((std::is_same_v<Start, Base> ? 0 : kStartHook) |
                                   (std::is_same_v<Update, Base> ? 0 : kUpdateHook) |
                                   (std::is_same_v<FixedUpdate, Base> ? 0 : kFixedUpdateHook));
}

// Game behaviour attached to a scene object. Hooks, all optional:
// - onCreate: once, when the object is first active in hierarchy in a live
//   scene, even if the component is disabled. For a whole scene or subtree,
//   every component gets onCreate before any gets onEnable.
// - onEnable / onDisable: when the component is enabled or disabled, and when
//   its object becomes active or inactive in hierarchy.
// - onStart: once, just before the first onUpdate.
// - onUpdate, onFixedUpdate: per frame and per fixed step, only while enabled
//   and active in hierarchy.
// - onDestroy: once, at the end of the frame in which destroy was asked, after
//   onDisable. A destroyed component gets no other hook afterwards.
// Routines keep running while the component is disabled; they stop when the
// object becomes inactive in hierarchy or the component is destroyed.
class Component : public Handled {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    // The per-frame hooks this type overrides (declared by BB_COMPONENT).
    virtual FrameHooks frameHooks() const { return kAllFrameHooks; }

    // Components with a lower order update first (the input sampler uses -100).
    virtual int executionOrder() const { return 0; }

    // Type name as described for scene files ("CharacterBehaviour"); every
    // concrete type declares its own with BB_COMPONENT.
    virtual std::string_view typeName() const = 0;

    template <class T>
    T* getComponent() const;

    // Timed routines owned by this component (the one whose startRoutine
    // is called): startRoutine(Member(args)) runs the body up to its first
    // wait and hands back its handle. Making a routine runs nothing.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;
    // Calls fn once after `seconds` of scaled time, unless stopped with the
    // component's routines first.
    RoutineHandle callAfter(double seconds, std::function<void()> fn);

    // A scene wires a call to this component's `operation` (read at load):
    // the place to load what the call needs, so that the frame making it
    // reads no file.
    virtual void prepareCall(std::string_view operation, std::span<const Value> arguments,
                             AssetStore& assets) {
        (void)operation;
        (void)arguments;
        (void)assets;
    }

    // A content error about this component ("Boss/Head#BossBehaviour: field
    // 'head' is not set"), logged once per component and key.
    void sceneError(std::string_view key, std::string_view message) const;

    // Path of the object and type, for messages: "Boss/Head#BossBehaviour".
    std::string describePath() const;

protected:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Before the first show: makes room for what showing and playing will
    // need, so that no frame allocates for it. Called once for every
    // component of a scene as it becomes live (shown or hidden) and of every
    // copy a pool makes (World::prepare).
    virtual void onPrepare() {}

private:
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;

    Routine delayedCall(double seconds, std::function<void()> fn);

    static constexpr std::uint32_t kNoRank = ~std::uint32_t{0};

    SceneObject* object_ = nullptr;
    // The world's frame loop: its place in the update order and its hooks as
    // of the last rebuild of the order (kNoRank: added since), and whether it
    // is in the lists of those able to run now.
    std::uint32_t orderRank_ = kNoRank;
    FrameHooks hooks_ = kNoFrameHooks;
    bool live_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool notifiedEnabled_ = false;  // got onEnable without a matching onDisable
    bool destroying_ = false;
    std::uint32_t routineCount_ = 0;
    mutable std::vector<std::string> reportedErrors_;
};

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
// The one start path of every routine.
inline RoutineHandle Component::startRoutine(Routine routine) {
    return RoutineScheduler::start(*this, routine.release());
}
// Inline: per-frame services ask it of every component they may step.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && object_->activeInHierarchy() &&
           !object_->isDestroying();
}
}  // namespace engine
