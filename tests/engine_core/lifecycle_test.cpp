/*
 * Drives a World frame by frame with small components that log each hook they get, and compares
 * the log with the order expected. Tests build objects, then show, hide, disable or destroy them,
 * or swap the scene, before, between or within frames; a call to step then shows what the world
 * does with them. Many clear the log after the set-up, so that only the hooks of the frame in
 * question are compared. Two tests leave hooks aside: they check positions under scaled parents
 * and object paths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::Component;
using engine::SceneObject;
using engine::World;

// Records every hook it gets, as "name:hook".
class Recorder : public Component {
    BB_COMPONENT(Recorder)

public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    int updates = 0;

protected:
    void onCreate() override { log_.push_back(name_ + ":create"); }
    void onStart() override { log_.push_back(name_ + ":start"); }
    void onUpdate() override {
        ++updates;
        log_.push_back(name_ + ":update");
    }
    void onEnable() override { log_.push_back(name_ + ":enable"); }
    void onDisable() override { log_.push_back(name_ + ":disable"); }
    void onDestroy() override { log_.push_back(name_ + ":destroy"); }

private:
    // A reference to the test's own vector, so several recorders share one log and their order can
    // be compared. The tests declare it before the world, so it outlives the components writing to
    // it.
    std::vector<std::string>& log_;
    std::string name_;
};

constexpr double kDt = 1.0 / 60.0;

TEST(Lifecycle, ActiveObjectCreatesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    std::vector<std::string> log;
    World world;
    world.createObject("A").addComponent<Recorder>(log, "a");
    // addComponent has run create and enable before it returns, but start waits for the first
    // step.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
    world.step(kDt);
    world.step(kDt);
    EXPECT_EQ(
        log, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:update"}));
}

TEST(Lifecycle, InactiveTemplateWaitsForFirstActivationEvenWhenDisabled) {
    std::vector<std::string> log;
    World world;
    SceneObject& tmpl = world.createObject("Template");
    tmpl.setActive(false);
    // The child is not switched off itself; its inactive parent is enough to hold back even
    // onCreate.
    auto& child = world.createObject("Child", &tmpl).addComponent<Recorder>(log, "c");
    child.setEnabled(false);
    world.step(kDt);
    // Neither creation nor updates happen on an inactive object.
    EXPECT_TRUE(log.empty());

    tmpl.setActive(true);
    // Created even though disabled; not enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"c:create"}));
    world.step(kDt);
    EXPECT_EQ(child.updates, 0);

    child.setEnabled(true);
    world.step(kDt);
    tmpl.setActive(false);
    tmpl.setActive(true);
    // onCreate never runs twice; enable/disable follow the hierarchy.
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enable", "c:start", "c:update",
                                             "c:disable", "c:enable"}));
}

TEST(Lifecycle, SubtreeActivationCreatesAllBeforeEnablingAny) {
    std::vector<std::string> log;
    World world;
    SceneObject& root = world.createObject("Root");
    root.setActive(false);
    root.addComponent<Recorder>(log, "root");
    world.createObject("Child", &root).addComponent<Recorder>(log, "child");
    root.setActive(true);
    // Two passes, parent first in each, so an onEnable can reach any component of the subtree and
    // find it already created.
    EXPECT_EQ(log, (std::vector<std::string>{"root:create", "child:create", "root:enable",
                                             "child:enable"}));
}

TEST(Lifecycle, DestroyIsDeferredToFrameEndAndEndsAllHooks) {
    std::vector<std::string> log;
    World world;
    SceneObject& obj = world.createObject("A");
    auto& rec = obj.addComponent<Recorder>(log, "a");
    world.step(kDt);
    log.clear();

    engine::Ref<SceneObject> ref(obj);
    engine::Ref<Recorder> compRef(rec);
    world.destroy(obj);
    // Still there until the end of the frame, but gets no more updates.
    EXPECT_TRUE(ref);
    world.step(kDt);
    // No a:update comes first: the marked object is passed over in the frame and torn down at its
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    world.step(kDt);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    std::vector<std::string> log;
    World world;
    SceneObject& obj = world.createObject("A");
    auto& a = obj.addComponent<Recorder>(log, "a");
    obj.addComponent<Recorder>(log, "b");
    world.step(kDt);
    log.clear();
    world.destroy(a);
    EXPECT_EQ(obj.getComponent<Recorder>()->updates, 1)
        << "a component being destroyed is not found by type";
    world.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"b:update", "a:disable", "a:destroy"}));
    EXPECT_EQ(obj.componentCount(), 1u);
}

class EarlyOrder : public Recorder {
    BB_COMPONENT(EarlyOrder)

public:
    using Recorder::Recorder;
    // Lower than a plain Recorder's, so these go first wherever their objects stand in the scene.
    int executionOrder() const override { return -100; }
};

// Execution order first, then scene order among equals: enough objects that
// a sort which is not stable (an introsort past its small-range cut-off)
// would shuffle the equals, and a seeded fight would play differently.
TEST(Lifecycle, LowerExecutionOrderUpdatesFirstThenSceneOrder) {
    std::vector<std::string> log;
    World world;
    std::vector<std::string> early, rest;
    for (int i = 0; i < 48; ++i) {
        const std::string name = "o" + std::to_string(i);
        // Nine objects, o3, o8 and so on to o43, are early among 39 plain ones. Expected is thus
        // o3, o8 up to o43, then o0, o1, o2, o4 and so on.
        if (i % 5 == 3) {
            world.createObject(name).addComponent<EarlyOrder>(log, name);
            early.push_back(name + ":update");
        } else {
            world.createObject(name).addComponent<Recorder>(log, name);
            rest.push_back(name + ":update");
        }
    }
    world.step(kDt);
    log.clear();
    world.step(kDt);
    std::vector<std::string> expected = early;
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(log, expected);
}

class StartsOnly : public Component {
    BB_COMPONENT(StartsOnly)

public:
    explicit StartsOnly(std::vector<std::string>& log) : log_(log) {}

protected:
    void onStart() override { log_.push_back("s:start"); }

private:
    std::vector<std::string>& log_;
};

class FixedOnly : public Component {
    BB_COMPONENT(FixedOnly)

public:
    explicit FixedOnly(std::vector<std::string>& log) : log_(log) {}

protected:
    void onFixedUpdate() override { log_.push_back("f:fixed"); }

private:
    std::vector<std::string>& log_;
};

class Quiet : public Component {
    BB_COMPONENT(Quiet)
};

TEST(Lifecycle, EachComponentIsVisitedForTheHooksItHasInOneOrder) {
    std::vector<std::string> log;
    World world;
    // Scene order is S, A, F, Q, E, but E's order of -100 puts it in front. The fixed loop runs
    // before the update loop and starts what it meets: e, s and a start, f gets its fixed update,
    // then e and a update. Q logs nothing.
    auto& s = world.createObject("S").addComponent<StartsOnly>(log);
    auto& a = world.createObject("A").addComponent<Recorder>(log, "a");
    auto& f = world.createObject("F").addComponent<FixedOnly>(log);
    auto& q = world.createObject("Q").addComponent<Quiet>();
    auto& e = world.createObject("E").addComponent<EarlyOrder>(log, "e");
    EXPECT_EQ(s.frameHooks(), engine::kStartHook);
    // Recorder also overrides create, enable, disable and destroy, but those are not frame hooks
    // and do not show here.
    EXPECT_EQ(a.frameHooks(), engine::kStartHook | engine::kUpdateHook);
    EXPECT_EQ(e.frameHooks(), a.frameHooks()) << "hooks of a base type count";
    EXPECT_EQ(f.frameHooks(), engine::kFixedUpdateHook);
    EXPECT_EQ(q.frameHooks(), engine::kNoFrameHooks);
    log.clear();
    world.step(kDt);  // one fixed step
    // Starts come in the first loop that reaches a component, as they did
    // when every component was visited by every loop.
    EXPECT_EQ(log, (std::vector<std::string>{"e:start", "s:start", "a:start", "f:fixed", "e:update",
                                             "a:update"}));
}

// Runs an action in its update, once.
class Actor : public Recorder {
    BB_COMPONENT(Actor)

public:
    using Recorder::Recorder;
    std::function<void()> action;

protected:
    void onUpdate() override {
        // Logged before the action runs, so what the action sets off stands after a:update.
        Recorder::onUpdate();
        // exchange empties action before the call, so a later update finds nothing to run.
        if (auto act = std::exchange(action, nullptr)) act();
    }
};

// Four objects in update order, all started: B, then A acting in its update,
// then C and D.
struct MidFrame {
    World& world;
    SceneObject* b;
    SceneObject* c;
    Recorder* bRec;
    Recorder* cRec;
    Actor* a;
};

TEST(Lifecycle, WhatAnUpdateShowsHidesEnablesOrDestroysIsVisitedAsItIsWhenItsTurnComes) {
    using Act = void (*)(MidFrame&);
    struct Case {
        const char* name;
        Act before;  // between the first frame and the one that acts
        Act act;
        std::vector<std::string> frame;
    };
    // setActive and setEnabled log their hooks at the moment of the call, right after a:update.
    // Updates go by the state when a turn comes: C shown by A still updates in this frame, while B
    // shown by A is enabled but has missed its turn. A destroyed C loses its turn, and its disable
    // and destroy wait for the end of the frame, after D.
    const Case cases[] = {
        {"hides a later one",
         nullptr,
         [](MidFrame& m) { m.c->setActive(false); },
         {"b:update", "a:update", "c:disable", "d:update"}},
        {"shows a later one",
         [](MidFrame& m) { m.c->setActive(false); },
         [](MidFrame& m) { m.c->setActive(true); },
         {"b:update", "a:update", "c:enable", "c:update", "d:update"}},
        {"hides an earlier one",
         nullptr,
         [](MidFrame& m) { m.b->setActive(false); },
         {"b:update", "a:update", "b:disable", "c:update", "d:update"}},
        {"shows an earlier one",
         [](MidFrame& m) { m.b->setActive(false); },
         [](MidFrame& m) { m.b->setActive(true); },
         {"a:update", "b:enable", "c:update", "d:update"}},
        {"disables a later one",
         nullptr,
         [](MidFrame& m) { m.cRec->setEnabled(false); },
         {"b:update", "a:update", "c:disable", "d:update"}},
        {"enables a later one",
         [](MidFrame& m) { m.cRec->setEnabled(false); },
         [](MidFrame& m) { m.cRec->setEnabled(true); },
         {"b:update", "a:update", "c:enable", "c:update", "d:update"}},
        {"destroys a later one",
         nullptr,
         [](MidFrame& m) { m.world.destroy(*m.c); },
         {"b:update", "a:update", "d:update", "c:disable", "c:destroy"}},
        {"hides itself",
         nullptr,
         [](MidFrame& m) { m.a->object().setActive(false); },
         {"b:update", "a:update", "a:disable", "c:update", "d:update"}},
        {"hides an earlier one and shows a later one",
         [](MidFrame& m) { m.c->setActive(false); },
         [](MidFrame& m) {
             // One goes and one comes, so three components are on both before and after; a loop
             // that watched only the number would notice neither.
             m.bRec->setEnabled(false);
             m.c->setActive(true);
         },
         {"b:update", "a:update", "b:disable", "c:enable", "c:update", "d:update"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> log;
        World world;
        // B is created right here, then A, C and D below. All have the same execution order, so
        // the order of creation is the order of update and must not change.
        MidFrame m{world, &world.createObject("B"), nullptr, nullptr, nullptr, nullptr};
        m.bRec = &m.b->addComponent<Recorder>(log, "b");
        m.a = &world.createObject("A").addComponent<Actor>(log, "a");
        m.c = &world.createObject("C");
        m.cRec = &m.c->addComponent<Recorder>(log, "c");
        world.createObject("D").addComponent<Recorder>(log, "d");
        world.step(kDt);
        if (test.before) test.before(m);
        // Set after the first frame, so that A's action runs in the frame being compared.
        m.a->action = [&] { test.act(m); };
        log.clear();
        world.step(kDt);
        EXPECT_EQ(log, test.frame);
    }
}

TEST(Lifecycle, SceneChangeUnloadsObjectsButKeepsPersistentOnes) {
    std::vector<std::string> log;
    World world;
    SceneObject& keep = world.createObject("Keep");
    keep.addComponent<Recorder>(log, "keep");
    world.makePersistent(keep);
    SceneObject& gone = world.createObject("Gone");
    gone.addComponent<Recorder>(log, "gone");
    // A Ref does not keep its object alive, so it tells whether the scene change freed it.
    engine::Ref<SceneObject> keepRef(keep), goneRef(gone);
    log.clear();

    auto next = std::make_unique<engine::Scene>("NEXT", 1);
    next.get()->createObject("New").addComponent<Recorder>(log, "new");
    // A scene being built gets no hooks until it is live.
    EXPECT_TRUE(log.empty());
    // Outside a frame the change happens at once, without a step. The old scene is taken down
    // before the new one's components are created, and the persistent object gets no hook for it.
    world.replaceActiveScene(std::move(next));
    EXPECT_EQ(log, (std::vector<std::string>{"gone:disable", "gone:destroy", "new:create",
                                             "new:enable"}));
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(world.activeScene().name(), "NEXT");
}

TEST(Transform, WorldValuesFollowTheParentChainAndReparentingKeepsOrResets) {
    World world;
    SceneObject& parent = world.createObject("Parent");
    parent.setLocalPosition({100, 50, 0});
    parent.setLocalScale({2, 2, 1});
    SceneObject& child = world.createObject("Child", &parent);
    child.setLocalPosition({10, 0, 0});
    // The parent's scale applies to the local offset: 100 + 2 * 10 = 120, and y is 50 + 2 * 0 =
    // 50.
    EXPECT_FLOAT_EQ(child.position().x, 120.0f);
    EXPECT_FLOAT_EQ(child.position().y, 50.0f);

    child.setPosition({0, 0, 0});
    // The local value is solved back from the world one: (0 - 100) / 2 = -50.
    EXPECT_FLOAT_EQ(child.localPosition().x, -50.0f);

    SceneObject& other = world.createObject("Other");
    other.setLocalPosition({-10, 0, 0});
    // true keeps the place in the world, so local x becomes 0 - (-10) = 10. The later call with
    // false keeps that 10 as it is and lets the world position move.
    child.setParent(&other, true);
    EXPECT_NEAR(child.position().x, 0.0f, 1e-4);
    EXPECT_EQ(other.findChild("Child"), &child);
    EXPECT_EQ(parent.childCount(), 0u);

    child.setParent(&parent, false);
    EXPECT_NEAR(child.localPosition().x, 10.0f, 1e-4) << "reset keeps local values";
    EXPECT_EQ(child.path(), "Parent/Child");
}

TEST(Transform, PathsNameRepeatedSiblingsByOccurrence) {
    World world;
    SceneObject& panel = world.createObject("Panel");
    world.createObject("Button", &panel);
    SceneObject& second = world.createObject("Button", &panel);
    // Occurrences count from 0, so the second Button is [1] and, with two of them, [2] finds
    // nothing.
    EXPECT_EQ(second.path(), "Panel/Button[1]");
    EXPECT_EQ(world.activeScene().find("Panel/Button[1]"), &second);
    EXPECT_EQ(world.activeScene().find("Panel/Button[2]"), nullptr);
}

}  // namespace

namespace {

// Changes the scene from the frame's input phase, as a scripted or touched
// button does, and checks the old scene outlives the rest of that call.
class SwapOnInput : public engine::FrameSystem {
public:
    explicit SwapOnInput(engine::Ref<engine::SceneObject> old) : old_(old) {}
    bool stillThere = false;
    void runPhase(engine::FramePhase phase, engine::World& world) override {
        // Acts in the first Input phase only: other phases are passed over, and done_ keeps later
        // frames from changing the scene again.
        if (phase != engine::FramePhase::Input || done_) return;
        done_ = true;
        world.replaceActiveScene(std::make_unique<engine::Scene>("NEXT"));
        // Read straight after the request, still inside the phase, when the old object must not
        // yet be gone.
        stillThere = static_cast<bool>(old_);
    }

private:
    engine::Ref<engine::SceneObject> old_;
    bool done_ = false;
};

TEST(Lifecycle, ASceneChangeAskedForDuringInputWaitsForTheEndOfTheFrame) {
    engine::World world;
    engine::Ref<engine::SceneObject> button(world.createObject("Replay"));
    auto& swap = static_cast<SwapOnInput&>(world.addSystem(std::make_unique<SwapOnInput>(button)));
    world.step(1.0 / 60.0);
    EXPECT_TRUE(swap.stillThere) << "the clicked button must not be freed under its own event";
    EXPECT_FALSE(button);
    EXPECT_EQ(world.activeScene().name(), "NEXT");
}

}  // namespace
