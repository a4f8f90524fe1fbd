/*
 * Checks how a world keeps one manager of a type as its service: the first to register stays, a
 * later copy is removed, and a manager that is on its way out no longer counts. The manager
 * registers itself when it is created and keeps the answer, which the tests read at once. Each
 * test runs twice, once for each kind of duplicate removal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

using engine::DuplicateRemoval;

template <DuplicateRemoval Removal>
class Manager : public engine::Component {
    BB_COMPONENT(Manager)

public:
    bool registered = false;

protected:
    // Runs inside addComponent, so the tests can read registered without a step. A false answer
    // means that another manager already holds the place.
    void onCreate() override { registered = world().registerService(*this, Removal); }
};

template <class T>
class WorldServiceTest : public ::testing::Test {};

struct WholeObject {
    using Type = Manager<DuplicateRemoval::WholeObject>;
    static constexpr bool objectSurvives = false;
};
struct ComponentOnly {
    using Type = Manager<DuplicateRemoval::ComponentOnly>;
    static constexpr bool objectSurvives = true;
};
using Removals = ::testing::Types<WholeObject, ComponentOnly>;
TYPED_TEST_SUITE(WorldServiceTest, Removals);

TYPED_TEST(WorldServiceTest, SecondCopyRemovesWhatItsKindSaysAndFirstStays) {
    using M = typename TypeParam::Type;
    engine::World world;
    auto& first = world.createObject("First").template addComponent<M>();
    engine::SceneObject& secondObject = world.createObject("Second");
    auto& second = secondObject.template addComponent<M>();
    // Taken before the step because the plain reference to the duplicate must not be used once it
    // is destroyed, while a Ref can still be asked whether its target exists.
    engine::Ref<engine::SceneObject> secondRef(secondObject);
    engine::Ref<M> secondComponent(second);
    EXPECT_TRUE(first.registered);
    EXPECT_FALSE(second.registered);
    world.step(1.0 / 60);

    EXPECT_EQ(world.template service<M>(), &first);
    EXPECT_FALSE(secondComponent) << "the duplicate component must be gone";
    EXPECT_EQ(static_cast<bool>(secondRef), TypeParam::objectSurvives);
}

TYPED_TEST(WorldServiceTest, InstanceOfAnUnloadedSceneCountsAsAbsent) {
    using M = typename TypeParam::Type;
    engine::World world;
    world.createObject("Old").template addComponent<M>();
    world.replaceActiveScene(std::make_unique<engine::Scene>("Next"));
    // Asked without a step in between: the old manager must stop counting as soon as its scene is
    // replaced.
    EXPECT_FALSE(world.template service<M>());

    auto& fresh = world.createObject("New").template addComponent<M>();
    EXPECT_TRUE(fresh.registered);
    EXPECT_EQ(world.template service<M>(), &fresh);
}

TYPED_TEST(WorldServiceTest, CopyCreatedWhileTheFirstIsBeingDestroyedTakesOver) {
    using M = typename TypeParam::Type;
    engine::World world;
    engine::SceneObject& old = world.createObject("Old");
    old.template addComponent<M>();
    // No step follows before the next manager is created, so the old one is still waiting to be
    // destroyed when the new one registers. The step after that must not take the new registration
    // away with the old object.
    world.destroy(old);
    auto& fresh = world.createObject("New").template addComponent<M>();
    EXPECT_TRUE(fresh.registered) << "a manager on its way out must not remove its successor";
    world.step(1.0 / 60);
    EXPECT_EQ(world.template service<M>(), &fresh);
}

// Bulk fights run many worlds in one process: each keeps its own manager,
// and one world's scene change or teardown leaves the other's alone.
TYPED_TEST(WorldServiceTest, TwoLiveWorldsEachKeepTheirOwn) {
    using M = typename TypeParam::Type;
    engine::World a;
    // Held by pointer so that this world can be torn down in mid-test while the other goes on
    // running.
    auto b = std::make_unique<engine::World>();
    auto& inA = a.createObject("Manager").template addComponent<M>();
    auto& inB = b->createObject("Manager").template addComponent<M>();
    EXPECT_TRUE(inA.registered);
    EXPECT_TRUE(inB.registered) << "world B must not find world A's manager";
    a.step(1.0 / 60);
    b->step(1.0 / 60);
    EXPECT_EQ(a.template service<M>(), &inA);
    EXPECT_EQ(b->template service<M>(), &inB);

    b->replaceActiveScene(std::make_unique<engine::Scene>("Next"));
    EXPECT_FALSE(b->template service<M>());
    EXPECT_EQ(a.template service<M>(), &inA);
    b.reset();
    a.step(1.0 / 60);
    EXPECT_EQ(a.template service<M>(), &inA);
}

}  // namespace
