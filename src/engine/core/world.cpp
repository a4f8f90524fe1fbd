#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

World::World()
    : settings_(std::make_unique<Settings>()),
      activeScene_(std::make_unique<Scene>("", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    activeScene_->world_ = this;
    persistentScene_->world_ = this;
}

World::~World() {
    unload(*activeScene_);
    unload(*persistentScene_);
    activeScene_.reset();
    persistentScene_.reset();
    systemSlots_.clear();
    systems_.clear();
}

FrameSystem& World::addSystem(std::unique_ptr<FrameSystem> system) {
    systems_.push_back(std::move(system));
    systemSlots_.clear();  // a type found absent may be this one
    return *systems_.back();
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    Scene& scene = parent ? parent->scene() : *activeScene_;
    SceneObject& o = scene.createObject(std::move(name), parent);
    markOrderDirty();
    return o;
}

// On an inactive object no hook runs now; created_ stays false and objectActivated() makes up for
// it later. onCreate may disable or destroy the component or deactivate its object, so those
// states are tested again before onEnable.
void World::componentAdded(Component& c) {
    markOrderDirty();
    SceneObject& o = c.object();
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.notifiedEnabled_ && !c.destroying_ && o.activeInHierarchy()) {
        c.notifiedEnabled_ = true;
        c.onEnable();
    }
}

void World::objectActivated(const std::vector<SceneObject*>& objects) {
    // Every component is created before any is enabled, so that onEnable
    // may rely on the others' onCreate.
    // Plain pointers are safe here: destruction waits for the end of the frame.
    for (SceneObject* o : objects) {
        if (o->isDestroying()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_ || c.destroying_ || !o->activeInHierarchy()) continue;
            c.created_ = true;
            c.onCreate();
        }
    }
    for (SceneObject* o : objects) {
        if (o->isDestroying()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.created_ || !c.enabled_ || c.notifiedEnabled_ || c.destroying_ ||
                !o->activeInHierarchy())
                continue;
            c.notifiedEnabled_ = true;
            c.onEnable();
        }
    }
    // After the hooks: they may have hidden or destroyed some again.
    for (SceneObject* o : objects) refreshLive(*o);
}

void World::objectDeactivated(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            routines_.stopAll(&c);
            if (c.notifiedEnabled_ && !o->activeInHierarchy()) {
                c.notifiedEnabled_ = false;
                c.onDisable();
            }
        }
    }
    for (SceneObject* o : objects) refreshLive(*o);
}

// The lists form a stack, so an activation nested in a hook gets a list of its own and capacity is
// reused. Each borrow needs one return, innermost first. The lists sit behind unique_ptr so that a
// borrowed reference stays valid when the pool grows.
std::vector<SceneObject*>& World::borrowObjectList() {
    if (objectListsUsed_ == objectLists_.size())
        objectLists_.push_back(std::make_unique<std::vector<SceneObject*>>());
    auto& list = *objectLists_[objectListsUsed_++];
    list.clear();
    return list;
}

void World::returnObjectList() {
    if (objectListsUsed_ > 0) --objectListsUsed_;
}

void World::makeLive(Scene& scene) {
    scene.world_ = this;
    std::vector<SceneObject*> active;
    scene.forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy()) active.push_back(&o);
    });
    markOrderDirty();
    objectActivated(active);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) prepare(scene.root(i));
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneActivated(scene);
}

void World::prepare(SceneObject& object) {
    // Index loops: preparing may add components.
    auto each = [](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->onPrepare();
    };
    Scene::visit(object, each);
}

void World::tearDown(const std::vector<SceneObject*>& all) {
    // Every component is disabled before any is destroyed. Index loops: a
    // hook may add components; routines a hook starts are stopped at the end.
    for (SceneObject* o : all) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            routines_.stopAll(&c);
            if (c.notifiedEnabled_) {
                c.notifiedEnabled_ = false;
                c.onDisable();
            }
        }
    }
    for (SceneObject* o : all)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->created_) o->components_[i]->onDestroy();
    for (SceneObject* o : all)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            routines_.stopAll(o->components_[i].get());
}

void World::unload(Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneUnloading(scene);
    std::vector<SceneObject*> all;
    scene.forEachObject([&](SceneObject& o) { all.push_back(&o); });
    for (SceneObject* o : all) o->destroying_ = true;
    liveKept_ = false;
    tearDown(all);
    scene.roots_.clear();
    markOrderDirty();
}

// A null scene is ignored. The new scene is in place before makeLive(), so its hooks already find
// it active. If two swaps are asked for while iterating, the later one replaces the pending one.
void World::replaceActiveScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (iterating_) {
        // Hooks and routines may still hold the old scene's objects: swap at
        // the end of the frame.
        pendingScene_ = std::move(scene);
        return;
    }
    unload(*activeScene_);
    activeScene_ = std::move(scene);
    makeLive(*activeScene_);
}

void World::makePersistent(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root != &object)
        Log::error("only root objects can be kept across scenes; keeping " + root->path() +
                   " for " + object.path());
    if (&root->scene() == persistentScene_.get()) return;
    auto& from = root->scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    // Only ownership moves between the root lists: the objects keep their addresses and no hooks
    // run.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    owned->setSceneRecursive(*persistentScene_);
    persistentScene_->roots_.push_back(std::move(owned));
    markOrderDirty();
}

bool World::isPersistent(const SceneObject& object) const {
    return &object.scene() == persistentScene_.get();
}

void World::destroy(SceneObject& object) {
    if (object.destroying_) return;
    auto mark = [this](SceneObject& o) {
        o.destroying_ = true;
        refreshLive(o);
    };
    Scene::visit(object, mark);
    destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    refreshLive(component);
    destroyComponents_.emplace_back(&component);
}

// The subtree is listed before its hooks run. Erasing the owning pointer frees the object with its
// children; a root is owned by its scene, any other object by its parent.
void World::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> all;
    auto collect = [&](SceneObject& o) { all.push_back(&o); };
    Scene::visit(object, collect);
    tearDown(all);

    auto& from = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != from.end()) from.erase(it);
}

void World::destroyComponentNow(Component& c) {
    routines_.stopAll(&c);
    if (c.notifiedEnabled_) {
        c.notifiedEnabled_ = false;
        c.onDisable();
    }
    if (c.created_) c.onDestroy();
    // Catches routines that onDisable or onDestroy started.
    routines_.stopAll(&c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::runDestruction() {
    // onDestroy may ask for more destruction: repeat until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyNow(*o);
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        liveKept_ = false;
        markOrderDirty();
    }
}

namespace {

bool runnable(const Component& c) {
    const SceneObject& o = c.object();
    return c.enabled() && !c.isDestroying() && o.activeInHierarchy() && !o.isDestroying();
}

}  // namespace

template <class F>
void World::forEachLoop(FrameHooks hooks, F&& f) {
    if (hooks & (kStartHook | kFixedUpdateHook)) f(fixedOrder_, fixedLive_);
    if (hooks & (kStartHook | kUpdateHook)) f(startOrder_, startLive_);
    if (hooks & kUpdateHook) f(updateOrder_, updateLive_);
}

void World::rebuildOrder() {
    order_.clear();
    forEachObject([&](SceneObject& o) {
        for (auto& c : o.components_) order_.push_back(c.get());
    });
    std::stable_sort(order_.begin(), order_.end(), [](const Component* a, const Component* b) {
        return a->executionOrder() < b->executionOrder();
    });
    // Each loop of the frame visits only the components it can call, and of
    // those only the ones able to run.
    fixedOrder_.clear();
    startOrder_.clear();
    updateOrder_.clear();
    fixedLive_.clear();
    startLive_.clear();
    updateLive_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        const FrameHooks hooks = c->frameHooks();
        c->orderRank_ = static_cast<std::uint32_t>(i);
        c->hooks_ = hooks;
        c->live_ = runnable(*c);
        forEachLoop(hooks, [c](std::vector<Component*>& all, std::vector<Component*>& live) {
            all.push_back(c);
            if (c->live_) live.push_back(c);
        });
    }
    liveKept_ = true;
    ++liveEdits_;
    orderDirty_ = false;
}

void World::refreshLive(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) refreshLive(*o.components_[i]);
}

void World::refreshLive(Component& c) {
    // Components added since the last rebuild join with the next one.
    if (!liveKept_ || c.orderRank_ == Component::kNoRank || c.hooks_ == kNoFrameHooks) return;
    const bool live = runnable(c);
    if (live == c.live_) return;
    c.live_ = live;
    forEachLoop(c.hooks_, [&](std::vector<Component*>&, std::vector<Component*>& list) {
        const std::size_t after = firstAfter(list, c.orderRank_);
        if (live)
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(after), &c);
        else if (after > 0 && list[after - 1] == &c)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(after - 1));
    });
    ++liveEdits_;
}

std::size_t World::firstAfter(const std::vector<Component*>& list, std::uint32_t rank) {
    auto it =
        std::upper_bound(list.begin(), list.end(), rank,
                         [](std::uint32_t r, const Component* c) { return r < c->orderRank_; });
    return static_cast<std::size_t>(it - list.begin());
}

template <class Visit>
void World::visitLive(const std::vector<Component*>& live, Visit&& visit) {
    std::uint64_t seen = liveEdits_;
    for (std::size_t i = 0; i < live.size();) {
        Component& c = *live[i];
        visit(c);
        if (liveEdits_ == seen) {
            ++i;
            continue;
        }
        // The call changed which components can run: go on with the first
        // one after it in order among those that can now.
        seen = liveEdits_;
        i = firstAfter(live, c.orderRank_);
    }
}

// The live list holds exactly the components of `all` able to run, in order.
void World::checkLive(const std::vector<Component*>& all,
                      const std::vector<Component*>& live) const {
    std::size_t k = 0;
    for (const Component* c : all) {
        if (!runnable(*c)) continue;
        BB_ASSERT(k < live.size() && live[k] == c);
        ++k;
    }
    BB_ASSERT(k == live.size());
}

void World::runPhase(FramePhase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->runPhase(phase, *this);
}

void World::step(double unscaledDelta) {
    int fixedSteps = time_.beginFrame(unscaledDelta);
    input_.beginFrame();
    // Input may click a button that changes the scene while the button's
    // event still runs: every swap asked for in the frame waits for its end,
    // except a finished background load, which becomes active here.
    iterating_ = true;
    runPhase(FramePhase::Input);
    iterating_ = false;
    runPhase(FramePhase::SceneActivation);

    if (orderDirty_) rebuildOrder();
    iterating_ = true;
    // New components join next frame; their pointers stay valid all frame
    // because destruction waits for its end. A component is started (onStart)
    // in the first loop that visits it; one with no onStart only needs the
    // flag before its first update.
    auto ensureStarted = [](Component& c) {
        if (!c.started_ && c.created_) {
            c.started_ = true;
            c.onStart();
        }
    };
#ifndef NDEBUG
    checkLive(fixedOrder_, fixedLive_);
    checkLive(startOrder_, startLive_);
    checkLive(updateOrder_, updateLive_);
#endif
    for (int s = 0; s < fixedSteps; ++s) {
        visitLive(fixedLive_, [&](Component& c) {
            if (!runnable(c) || !c.created_) return;
            ensureStarted(c);
            if (runnable(c)) c.onFixedUpdate();
        });
    }
    visitLive(startLive_, [&](Component& c) {
        if (runnable(c)) ensureStarted(c);
    });
    visitLive(updateLive_, [](Component& c) {
        if (runnable(c) && c.started_) c.onUpdate();
    });

    routines_.resumeDue();
    runPhase(FramePhase::Animation);
    runPhase(FramePhase::Effects);
    iterating_ = false;
    runDestruction();
    if (pendingScene_) replaceActiveScene(std::move(pendingScene_));
    runPhase(FramePhase::EndOfFrame);
    runPhase(FramePhase::Render);
}

}  // namespace engine
