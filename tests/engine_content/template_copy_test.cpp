/*
 * Checks that copies are complete and separate: references inside the copied tree lead into the
 * copy, and references out of it stay as they were. The fixture puts an enemy template in the
 * world's asset store and activates a scene that includes it. The tests then compare three ways to
 * a copy: inclusion in scene text, instantiate() on the template, and instantiate() on a live
 * object. expectSelfContained() holds the checks that all three share.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

using engine::OrderedJson;
using engine::SceneObject;

// Inner references (root -> fist, fist -> root, an event on the fist) and,
// once included, an outer one (-> Player).
const char* kEnemy = R"({"name": "Enemy", "components": {"Probe": {
    "speed": 3, "other": "Enemy/Fist#Probe", "target": "Enemy/Fist",
    "onHit": [{"target": "Enemy/Fist#Probe", "operation": "Ping"}]}},
  "children": [{"name": "Fist", "components": {"Probe": {"target": "Enemy"}}}]})";

// Enemy A overrides target and count, adds a child, and leaves speed, other and onHit to the
// template. The override turns target from the inner Fist into Player, which gives this copy its
// reference out of the tree.
const char* kTemplateScene = R"({"objects": [
  {"name": "Pool"},
  {"name": "Player", "components": {"Probe": {}}},
  {"template": "templates/enemy.json", "name": "Enemy A", "position": [5, 0],
   "components": {"Probe": {"target": "Player", "count": 2}},
   "children": [{"name": "Extra"}]}
]})";

class TemplateCopy : public ::testing::Test {
protected:
    // The template has to be in the store before the scene is built, because the scene text names
    // it by id and buildFromText() looks it up in the store passed to it.
    void SetUp() override {
        auto t = std::make_shared<engine::Template>();
        t->id = "templates/enemy.json";
        t->root = OrderedJson::parse(kEnemy);
        enemy = world.system<engine::AssetStore>().put<engine::Template>(t->id, t);
        engine::BuildResult result;
        auto scene = buildFromText(kTemplateScene, result, &world.system<engine::AssetStore>());
        ASSERT_TRUE(result.ok()) << result.errors.front();
        world.replaceActiveScene(std::move(scene));
    }
    SceneObject* find(const char* path) { return world.activeScene().find(path); }

    // The copy's own references point into the copy.
    void expectSelfContained(SceneObject& root, const char* where) {
        // Several kinds of copy go through these checks, so the trace adds to each failure which
        // one it was.
        SCOPED_TRACE(where);
        SceneObject* fist = root.findChild("Fist");
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_NE(fist, nullptr);
        Probe* probe = root.getComponent<Probe>();
        EXPECT_EQ(probe->other.get(), fist->getComponent<Probe>());
        EXPECT_EQ(fist->getComponent<Probe>()->target.get(), &root);
        // The count checked below is exact, so call this helper only once for a given copy: a
        // second event would make it 2.
        probe->onHit.invoke();
        EXPECT_EQ(fist->getComponent<Probe>()->pings, 1)
            << "the event must reach the copy's own fist";
        // Hooks ran only once every field was set.
        EXPECT_EQ(probe->speedAtCreate, 3.0f);
    }

    engine::World world;
    engine::Asset<engine::Template> enemy;
};

TEST_F(TemplateCopy, IncludedTemplateTakesOverridesAndKeepsInnerReferences) {
    SceneObject* a = find("Enemy A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->localPosition().x, 5.0f);
    EXPECT_EQ(a->getComponent<Probe>()->count, 2);
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), find("Player"));
    EXPECT_NE(find("Enemy A/Extra"), nullptr);
    EXPECT_EQ(a->componentCount(), 1u) << "an override merges into the template's component";
    expectSelfContained(*a, "included");
}

TEST_F(TemplateCopy, RunTimeCopiesOfATemplateAreIndependent) {
    SceneObject* pool = find("Pool");
    SceneObject* first = engine::instantiate(world, enemy, pool);
    SceneObject* second = engine::instantiate(world, "templates/enemy.json", pool);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both copies are named Enemy under the same parent, so the path tells the second one apart by
    // its index.
    EXPECT_EQ(second->path(), "Pool/Enemy[1]");
    expectSelfContained(*first, "first");
    expectSelfContained(*second, "second");
    // No override applies to these copies, so target is still the template's own, resolved to the
    // Fist of this copy.
    EXPECT_EQ(first->getComponent<Probe>()->target.get(), first->findChild("Fist"));
}

TEST_F(TemplateCopy, DeepCopyOfALiveObjectRemapsInnerAndKeepsOuterReferences) {
    SceneObject* a = find("Enemy A");
    // Health and the active flag are moved away from their starting values, 10 and active. A copy
    // made from the template instead of the live object would show the old ones.
    a->getComponent<Probe>()->health = 4;
    a->findChild("Fist")->setActive(false);
    SceneObject* copy = engine::instantiate(world, *a, find("Pool"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->path(), "Pool/Enemy A");
    Probe* probe = copy->getComponent<Probe>();
    EXPECT_EQ(probe->target.get(), find("Player")) << "a reference out of the tree is kept";
    EXPECT_EQ(probe->health, 4) << "runtime state is copied";
    EXPECT_FALSE(copy->findChild("Fist")->activeSelf());
    EXPECT_NE(copy->findChild("Extra"), nullptr);
    // The copied fist is inactive like its original. It is switched on so that the shared checks
    // meet the same state as with the other copies.
    copy->findChild("Fist")->setActive(true);
    expectSelfContained(*copy, "deep copy");
    EXPECT_EQ(a->findChild("Fist")->getComponent<Probe>()->pings, 0)
        << "the original's fist was not pinged";
}

TEST_F(TemplateCopy, BrokenTemplatesAndCopiesIntoThemselvesAreRefused) {
    engine::LogCapture log;
    auto broken = std::make_shared<engine::Template>();
    broken->id = "templates/broken.json";
    // The JSON itself is well formed; only the reference leads nowhere, so the fault comes to
    // light when a copy is made.
    broken->root =
        OrderedJson::parse(R"({"name": "B", "components": {"Probe": {"other": "Nowhere"}}})");
    auto asset = world.system<engine::AssetStore>().put<engine::Template>(broken->id, broken);
    EXPECT_EQ(engine::instantiate(world, asset, nullptr), nullptr);
    EXPECT_EQ(log.count("templates/broken.json: /components/Probe/other: no object at 'Nowhere'"),
              1);

    EXPECT_EQ(engine::instantiate(world, "templates/absent.json", nullptr), nullptr);
    EXPECT_EQ(log.count("templates/absent.json"), 1);

    SceneObject* a = find("Enemy A");
    // The parent lies inside the tree to be copied, so the copy would become part of its own
    // source.
    EXPECT_EQ(engine::instantiate(world, *a, a->findChild("Fist")), nullptr);
    // Anything that a refused copy had left waiting for the next frame would turn up in this step,
    // before the search for it.
    world.step(1.0 / 60);
    EXPECT_EQ(find("B"), nullptr) << "a refused copy leaves nothing behind";
}

}  // namespace
