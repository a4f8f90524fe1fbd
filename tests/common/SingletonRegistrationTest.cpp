/*
 * Tests how a component claims a static Instance when it is created, and what happens to a second
 * one. Each test runs twice, once per removal kind: one removes the whole object of the duplicate,
 * the other only the component. Removal shows after the next world step, so the tests step before
 * they look.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/SingletonRegistration.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

// The removal kind is a template parameter, so each kind is a class of its own with its own
// Instance, and the two sets of tests do not share one.
template <DuplicateRemoval Removal>
class Manager : public engine::Component {
    BB_COMPONENT(Manager)

public:
    // Static, so it outlives the world of each test. A later test can register only because the
    // reference counts as empty once its component is gone.
    static inline engine::Ref<Manager> Instance;
    bool registered = false;

protected:
    // Runs within addComponent, which is why the tests can read registered before any step.
    void onCreate() override { registered = RegisterSingleton(Instance, *this, Removal); }
};

template <class T>
class SingletonRegistrationTest : public ::testing::Test {};

// Pairs a manager type with the expected fate of the duplicate's object, so one test body serves
// both kinds.
struct WholeObject {
    using Type = Manager<DuplicateRemoval::WholeObject>;
    static constexpr bool objectSurvives = false;
};
struct ComponentOnly {
    using Type = Manager<DuplicateRemoval::ComponentOnly>;
    static constexpr bool objectSurvives = true;
};
using Removals = ::testing::Types<WholeObject, ComponentOnly>;
TYPED_TEST_SUITE(SingletonRegistrationTest, Removals);

TYPED_TEST(SingletonRegistrationTest, SecondCopyRemovesWhatItsKindSaysAndFirstStays) {
    using M = typename TypeParam::Type;
    engine::World world;
    auto& first = world.createObject("First").template addComponent<M>();
    engine::SceneObject& secondObject = world.createObject("Second");
    auto& second = secondObject.template addComponent<M>();
    // Taken before the step, because the plain references to the duplicate may no longer be used
    // after it, while a Ref can still be asked whether its target lives.
    engine::Ref<engine::SceneObject> secondRef(secondObject);
    engine::Ref<M> secondComponent(second);
    EXPECT_TRUE(first.registered);
    EXPECT_FALSE(second.registered);
    world.step(1.0 / 60);

    EXPECT_EQ(M::Instance.get(), &first);
    EXPECT_FALSE(secondComponent) << "the duplicate component must be gone";
    EXPECT_EQ(static_cast<bool>(secondRef), TypeParam::objectSurvives);
}

TYPED_TEST(SingletonRegistrationTest, InstanceOfAnUnloadedSceneCountsAsAbsent) {
    using M = typename TypeParam::Type;
    engine::World world;
    world.createObject("Old").template addComponent<M>();
    world.replaceActiveScene(std::make_unique<engine::Scene>("Next"));
    EXPECT_FALSE(M::Instance);

    auto& fresh = world.createObject("New").template addComponent<M>();
    EXPECT_TRUE(fresh.registered);
    EXPECT_EQ(M::Instance.get(), &fresh);
}

TYPED_TEST(SingletonRegistrationTest, CopyCreatedWhileTheFirstIsBeingDestroyedTakesOver) {
    using M = typename TypeParam::Type;
    engine::World world;
    engine::SceneObject& old = world.createObject("Old");
    old.template addComponent<M>();
    // The old object is only marked here and goes away in the step below, so the new manager is
    // created while the old one still exists.
    world.destroy(old);
    auto& fresh = world.createObject("New").template addComponent<M>();
    EXPECT_TRUE(fresh.registered) << "a manager on its way out must not remove its successor";
    world.step(1.0 / 60);
    EXPECT_EQ(M::Instance.get(), &fresh);
}

}  // namespace
