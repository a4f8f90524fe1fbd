/*
 * Runs one typed test for the manager types in Cases: two objects in one world get the same
 * manager, one frame passes, and the first must still be the registered instance while the second
 * component is gone, with or without its object.
 */
#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "match/GameManager.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"

namespace {

template <class M, bool ObjectSurvives>
struct Case {
    using Manager = M;
    static constexpr bool objectSurvives = ObjectSurvives;
};

template <class C>
class ManagerRegistration : public ::testing::Test {};

// The camera manager removes only its own component; the others their whole object.
using Cases = ::testing::Types<Case<SFX_Manager, false>, Case<VFX_Manager, false>,
                               Case<CameraManager, true>, Case<GameManager, false>>;
TYPED_TEST_SUITE(ManagerRegistration, Cases);

TYPED_TEST(ManagerRegistration, SecondCopyInTheSceneRemovesItselfAndTheFirstStaysRegistered) {
    using M = typename TypeParam::Manager;
    MatchTestWorld t;
    auto& first = t.world.createObject("First").template addComponent<M>();
    engine::SceneObject& second = t.world.createObject("Second");
    // engine::Ref turns false once its target is destroyed, so both handles can be tested after
    // the step, when the plain reference second may already dangle.
    engine::Ref<engine::SceneObject> secondObject(second);
    engine::Ref<M> secondCopy(second.template addComponent<M>());
    t.Step();

    EXPECT_EQ(M::Instance(t.world), &first);
    EXPECT_FALSE(secondCopy);
    EXPECT_EQ(static_cast<bool>(secondObject), TypeParam::objectSurvives);
}

}  // namespace
