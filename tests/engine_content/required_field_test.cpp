/*
 * Checks how a required reference that content leaves unset is reported on two paths: a scene
 * built from text lists it in result.missing, and copies of a template write it to the log. On
 * neither path does the gap stop the objects from being made.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

// A required reference left unset is named with its field and object path,
// and the content still builds and runs: the guard just has nothing to watch.
TEST(RequiredField, AnUnsetOneIsNamedAndTheSceneStillBuilds) {
    engine::BuildResult result;
    auto scene = buildFromText(R"({"objects": [
        {"name": "Gate", "children": [{"name": "Post", "components": {"Guard": {"alarms": 2}}}]},
        {"name": "Watched", "components": {"Probe": {}, "Guard": {"watched": "Watched#Probe"}}}
    ]})",
                               result);
    ASSERT_TRUE(result.ok()) << result.errors.front();
    // The second Guard points at the Probe on its own object, so the single entry must come from
    // Gate/Post.
    ASSERT_EQ(result.missing.size(), 1u);
    EXPECT_EQ(result.missing[0],
              "scenes/TEST.json: Gate/Post#Guard: required field 'watched' is not set: nothing is "
              "watched");
    // The other field of the incomplete component is still read from content.
    EXPECT_EQ(scene->find("Gate/Post")->getComponent<Guard>()->alarms, 2);
}

TEST(RequiredField, CopiesOfATemplateReportItsGapOnce) {
    engine::World world;
    registerProbe();
    auto t = std::make_shared<engine::Template>();
    // The id opens the logged message, in the place where a scene's message has its file name.
    t->id = "templates/post.json";
    t->root = engine::OrderedJson::parse(R"({"name": "Post", "components": {"Guard": {}}})");
    auto post = world.system<engine::AssetStore>().put<engine::Template>(t->id, t);
    // The capture spans both copies, so one report per copy would give a count of 2.
    engine::LogCapture log;
    ASSERT_NE(engine::instantiate(world, post, nullptr), nullptr);
    ASSERT_NE(engine::instantiate(world, post, nullptr), nullptr);
    EXPECT_EQ(log.count("templates/post.json: Post#Guard: required field 'watched' is not set: "
                        "nothing is watched"),
              1);
}

}  // namespace
