/*
 * Tests a pool that hands out inactive objects from a list and grows when none is free. The
 * fixture holds the list and the size field as a component would, and the pool works on both from
 * outside. An object counts as busy while it is active, so the tests take and free objects with
 * setActive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ObjectPool.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Has no behaviour of its own; the pool needs some component as its owner.
class PoolOwner : public engine::Component {
    BB_COMPONENT(PoolOwner)
};

// Templates built in code: plain hidden objects.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The template is inactive so that its copies start hidden. The parent stands away from the
    // origin so that the position check can tell a kept world position (0) from one that moved
    // along with the parent (100).
    void SetUp() override {
        templ = &world.createObject("Punch");
        templ->setActive(false);
        parent = &world.createObject("Parent");
        parent->setPosition({100, 0, 0});
    }
    // Builds a new pool on each call. What has to last between calls lives in list and size, so a
    // Create through one pool is seen by an Acquire through the next.
    ObjectPool<engine::SceneObject> Pool() { return {*owner, list, size, "punch"}; }

    engine::World world;
    // Made from world while the fixture is being constructed, so world has to be declared above
    // it.
    engine::Component* owner = &world.createObject("Owner").addComponent<PoolOwner>();
    engine::SceneObject* templ = nullptr;
    engine::SceneObject* parent = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> list;
    int size = 3;
};

TEST_F(ObjectPoolTest, CreateMakesHiddenChildrenOfTheParentInOrder) {
    ASSERT_TRUE(Pool().Create(size, engine::Ref<engine::SceneObject>(templ), parent));
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list[i]->activeSelf());
        EXPECT_EQ(list[i]->parent(), parent);
        EXPECT_EQ(list[i]->siblingIndex(), i);
        // A copy made at the root keeps its world placement when parented.
        EXPECT_EQ(list[i]->position(), glm::vec3(0.0f));
    }
    EXPECT_EQ(size, 3) << "creating does not touch the size field";
}

TEST_F(ObjectPoolTest, AcquireTakesTheLowestFreeIndexAndGrowsByOneWhenAllAreBusy) {
    engine::Ref<engine::SceneObject> t(templ);
    Pool().Create(size, t, parent);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* got = Pool().Acquire(t, parent);
        ASSERT_EQ(got, list[i].get());
        // Acquire does not activate what it returns. Without this line the next round would get
        // index 0 again.
        got->setActive(true);
    }
    list[1]->setActive(false);
    EXPECT_EQ(Pool().Acquire(t, parent), list[1].get())
        << "a freed object is reused before growing";
    list[1]->setActive(true);

    // All three are active again, so the pool has to make a fourth, and both the list and the size
    // field go from 3 to 4.
    engine::SceneObject* grown = Pool().Acquire(t, parent);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(grown, list[3].get()) << "the new object takes the index equal to the old size";
    EXPECT_EQ(size, 4);
    EXPECT_EQ(grown->parent(), parent);
}

TEST_F(ObjectPoolTest, PoolOfSizeZeroCreatesItsFirstObjectOnRequest) {
    size = 0;
    engine::Ref<engine::SceneObject> t(templ);
    Pool().Create(size, t, parent);
    EXPECT_TRUE(list.empty());
    engine::SceneObject* first = Pool().Acquire(t, parent);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(first, list[0].get());
    EXPECT_EQ(size, 1);
}

TEST_F(ObjectPoolTest, DestroyedEntryIsNeitherFreeNorReused) {
    engine::Ref<engine::SceneObject> t(templ);
    Pool().Create(2, t, parent);
    world.destroy(*list[0]);
    // The step lets the destruction finish, so the pool meets an entry whose object is gone and
    // has to pass over it to index 1.
    world.step(1.0 / 60);
    EXPECT_EQ(Pool().Acquire(t, parent), list[1].get());
}

TEST_F(ObjectPoolTest, TemplatePickerChoosesEachCopysTemplate) {
    engine::SceneObject* other = &world.createObject("Photo");
    std::vector<engine::SceneObject*> order{templ, other, templ};
    std::size_t next = 0;
    // Instead of one template, Create can take a function that it asks for each copy in index
    // order; next moves on by one per call.
    Pool().Create(
        3, [&] { return order[next++]; }, parent);
    EXPECT_EQ(list[0]->name(), "Punch");
    EXPECT_EQ(list[1]->name(), "Photo");
    EXPECT_EQ(list[2]->name(), "Punch");
}

TEST_F(ObjectPoolTest, MissingTemplateIsOneSceneErrorAndCreatesNothing) {
    // Has to exist before the first call to catch its message. Three failing calls follow, each
    // through a new pool, and together they may log the error only once.
    engine::LogCapture log;
    engine::Ref<engine::SceneObject> none;
    EXPECT_FALSE(Pool().Create(3, none, parent));
    EXPECT_EQ(Pool().Acquire(none, parent), nullptr);
    EXPECT_EQ(Pool().Acquire(none, parent), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(size, 3);
    EXPECT_EQ(log.count("'punch' is not set"), 1) << "reported once, naming the field";
}

TEST_F(ObjectPoolTest, MissingParentLeavesCopiesAtTheSceneRoot) {
    Pool().Create(1, engine::Ref<engine::SceneObject>(templ), nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->parent(), nullptr);
}

}  // namespace
