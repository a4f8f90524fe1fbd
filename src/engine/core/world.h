#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/frame_system.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {
// A small number per type, given on first use: the world keeps what it looks
// up by type (its services, its lists of components) in plain arrays indexed
// by it, so a lookup per frame costs no hashing and no dynamic_cast.
// Atomic: worlds on other threads may give slots to their first types too.
inline std::atomic<std::size_t> typeSlotCount{0};
template <class T>
std::size_t typeSlot() {
    static const std::size_t slot = typeSlotCount++;
    return slot;
}
}  // namespace detail

// What a second live copy of a world's service removes of itself.
enum class DuplicateRemoval {
    WholeObject,    // the copy's whole scene object
    ComponentOnly,  // only the copy's own component
};

// The running game: the active scene, the persistent scene (objects kept
// across scene changes), time, input, the shared random generator, routines,
// settings and the engine services (frame systems).
//
// One frame (step):
//  1. time advances; input: went-down flags clear, the backend and scripted
//     input deliver events (FramePhase::Input);
//  2. a finished background load becomes active (SceneActivation);
//  3. onFixedUpdate once per whole fixed step of accumulated scaled time;
//  4. onStart for components about to get their first update, then onUpdate,
//     lower executionOrder first, then scene order (active scene, then the
//     persistent one);
//  5. routines whose wait is over resume, oldest first;
//  6. Animation; 7. Effects;
//  8. deferred destruction, then EndOfFrame (a requested scene change), Render.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Application& app() { return app_; }
    Settings& settings() { return *settings_; }
    void setSettings(std::unique_ptr<Settings> settings) { settings_ = std::move(settings); }
    RoutineScheduler& routines() { return routines_; }

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Unloads the current scene (its objects get onDisable and onDestroy,
    // their handles empty) and makes `scene` live at once. Persistent objects stay.
    void replaceActiveScene(std::unique_ptr<Scene> scene);

    // A new active object in the active scene (or under parent, in its scene).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its subtree get no
    // further hooks from now on.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Gets an object and its subtree ready to be shown without allocating
    // (every component's onPrepare): for copies made to be shown later.
    void prepare(SceneObject& object);
    // Moves a root object into the persistent scene.
    void makePersistent(SceneObject& object);
    bool isPersistent(const SceneObject& object) const;

    // Engine services. Systems are never removed, so the answer for a type
    // holds until a system is added.
    template <class T>
    T* findSystem() const {
        const std::size_t slot = detail::typeSlot<T>();
        if (slot < systemSlots_.size() && systemSlots_[slot].known)
            return static_cast<T*>(systemSlots_[slot].system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1);
        systemSlots_[slot] = {found, true};
        return found;
    }
    // The system of type T, created with T(World&) on first use.
    template <class T>
    T& system() {
        if (auto* t = findSystem<T>()) return *t;
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        addSystem(std::move(s));
        return ref;
    }
    FrameSystem& addSystem(std::unique_ptr<FrameSystem> system);

    // The world's one live T (a manager the game reaches class-wide), or
    // none. One whose scene was unloaded or that was destroyed reads as none.
    template <class T>
    T* service() const {
        const std::size_t slot = detail::typeSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }
    // Makes `self` this world's T unless another live copy is. Returns false
    // when `self` is a duplicate: its removal is then queued (end of frame)
    // and the caller stops.
    template <class T>
    bool registerService(T& self, DuplicateRemoval removal) {
        static_assert(std::is_base_of_v<Component, T>);
        T* current = service<T>();
        if (current && current != &self && !current->isDestroying() &&
            !current->object().isDestroying()) {
            if (removal == DuplicateRemoval::WholeObject)
                destroy(self.object());
            else
                destroy(static_cast<Component&>(self));
            return false;
        }
        const std::size_t slot = detail::typeSlot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = Ref<Component>(static_cast<Component*>(&self));
        return true;
    }

    // A value the game keeps for the world's whole life, across scene
    // changes (what would otherwise be process-wide): one T per world, made
    // with T() on first use.
    template <class T>
    T& state() {
        const std::size_t slot = detail::typeSlot<T>();
        if (slot >= states_.size()) states_.resize(slot + 1);
        if (!states_[slot]) states_[slot] = std::make_shared<T>();
        return *static_cast<T*>(states_[slot].get());
    }

    // Runs one frame with the given unscaled frame time.
    void step(double unscaledDelta);

    // Every object of the active then the persistent scene, depth-first.
    template <class F>
    void forEachObject(F&& fn) const {
        activeScene_->forEachObject(fn);
        persistentScene_->forEachObject(fn);
    }

    // Every component of type T (or derived), of live objects active or
    // not, in scene order (active scene, then the persistent one). Kept
    // between frames and rebuilt only after objects or components are added,
    // moved or destroyed, so per-frame services find their components without
    // walking the scenes. Iterate by index: a hook that adds components may
    // rebuild the list in place (no element is freed before the frame ends).
    template <class T>
    const std::vector<T*>& components() const {
        const std::size_t index = detail::typeSlot<T>();
        if (index >= typeCaches_.size()) typeCaches_.resize(index + 1);
        auto& slot = typeCaches_[index];
        if (!slot) slot = std::make_unique<TypeCache<T>>();
        auto& cache = static_cast<TypeCache<T>&>(*slot);
        if (cache.version != structureVersion_) {
            cache.version = structureVersion_;
            cache.list.clear();
            forEachObject([&](SceneObject& o) {
                for (std::size_t i = 0; i < o.componentCount(); ++i)
                    if (auto* t = dynamic_cast<T*>(&o.component(i))) cache.list.push_back(t);
            });
        }
        return cache.list;
    }

    // Changes whenever objects or components are added, moved or destroyed:
    // caches of lookups compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // A list that keeps its storage between uses, so that showing and hiding
    // pooled objects allocates nothing; nested uses (a hook that shows
    // another object) each get their own. Return it when done.
    std::vector<SceneObject*>& borrowObjectList();
    void returnObjectList();

    // Bookkeeping called by objects and components.
    void markOrderDirty() {
        orderDirty_ = true;
        ++structureVersion_;
    }
    void objectActivated(const std::vector<SceneObject*>& objects);
    void objectDeactivated(const std::vector<SceneObject*>& objects);
    void componentAdded(Component& c);
    // A component was enabled or disabled.
    void componentChanged(Component& c) { refreshLive(c); }

private:
    void makeLive(Scene& scene);
    void unload(Scene& scene);
    void tearDown(const std::vector<SceneObject*>& objects);
    void rebuildOrder();
    // Calls f(all, live) with the lists of each frame loop a component with
    // `hooks` is in: fixed, start and update.
    template <class F>
    void forEachLoop(FrameHooks hooks, F&& f);
    // Puts a component in or out of the live lists as it can run now or not.
    void refreshLive(Component& c);
    void refreshLive(SceneObject& o);
    // Calls visit for each component of a live list in order, also when a
    // call shows, hides, enables, disables or destroys components.
    template <class Visit>
    void visitLive(const std::vector<Component*>& live, Visit&& visit);
    void checkLive(const std::vector<Component*>& all, const std::vector<Component*>& live) const;
    // The first place after `rank` in a list sorted by update order.
    static std::size_t firstAfter(const std::vector<Component*>& list, std::uint32_t rank);
    void runDestruction();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& c);
    void runPhase(FramePhase phase);

    Time time_;
    Input input_;
    Random random_;
    Application app_;
    std::unique_ptr<Settings> settings_;
    RoutineScheduler routines_{time_};
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;

    struct TypeCacheBase {
        virtual ~TypeCacheBase() = default;
        std::uint64_t version = ~std::uint64_t{0};
    };
    template <class T>
    struct TypeCache : TypeCacheBase {
        std::vector<T*> list;
    };
    mutable std::vector<std::unique_ptr<TypeCacheBase>> typeCaches_;  // by detail::typeSlot
    // What findSystem<T> found (a T*, or none), by detail::typeSlot.
    struct SystemSlot {
        void* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemSlot> systemSlots_;
    std::vector<Ref<Component>> services_;       // by detail::typeSlot
    std::vector<std::shared_ptr<void>> states_;  // by detail::typeSlot
    std::uint64_t structureVersion_ = 0;
    std::vector<std::unique_ptr<std::vector<SceneObject*>>> objectLists_;
    std::size_t objectListsUsed_ = 0;

    std::vector<Component*> order_;        // every component, in update order
    std::vector<Component*> fixedOrder_;   // those with onStart or onFixedUpdate
    std::vector<Component*> startOrder_;   // those with onStart or onUpdate
    std::vector<Component*> updateOrder_;  // those with onUpdate
    // Of each of those, the components able to run now (enabled, active in
    // hierarchy, not being destroyed), in the same order: kept as they are
    // shown, hidden, enabled, disabled and destroyed, so that the frame's
    // loops visit no others. Not kept from a destruction to the next rebuild
    // (the lists may hold freed components then; the next frame rebuilds).
    std::vector<Component*> fixedLive_;
    std::vector<Component*> startLive_;
    std::vector<Component*> updateLive_;
    std::uint64_t liveEdits_ = 0;  // changes with every edit of the live lists
    bool liveKept_ = false;
    bool iterating_ = false;
    std::unique_ptr<Scene> pendingScene_;
    bool orderDirty_ = true;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace engine
