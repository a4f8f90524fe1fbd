#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/content/member_address.h"
#include "engine/content/world_dump.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

using engine::OrderedJson;

// Two components of one type on the Boss; the Caller aims at each of them by
// reference, by scene event and (in the test) by address.
const char* kScene = R"({"objects": [
  {"name": "Boss", "components": {"Probe": {"label": "first"}, "Probe[1]": {"label": "second"}}},
  {"name": "Caller", "components": {"Probe": {
     "other": "Boss#Probe[1]",
     "onHit": [{"target": "Boss#Probe", "operation": "Ping"},
               {"target": "Boss#Probe[1]", "operation": "Damage", "arguments": [1, 0]}]}}}
]})";

class ComponentKey : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbe();
        engine::BuildResult result;
        auto scene = buildFromText(kScene, result, &world.system<engine::AssetStore>());
        ASSERT_TRUE(result.ok()) << result.errors.front();
        world.replaceActiveScene(std::move(scene));
        boss = world.activeScene().find("Boss");
        caller = world.activeScene().find("Caller")->getComponent<Probe>();
        std::vector<Probe*> probes;
        boss->getComponents(probes);
        ASSERT_EQ(probes.size(), 2u);
        first = probes[0];
        second = probes[1];
        ASSERT_EQ(first->label, "first");
        ASSERT_EQ(second->label, "second");
    }

    // What the caller's reference and event reach, for the original and copies.
    void expectAimsAtTheRightOnes(Probe& from, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(from.other.get(), second);
        int pings = first->pings, health = second->health;
        from.onHit.invoke();
        // A "Boss#Probe" event once reached the last Probe instead of the first.
        EXPECT_EQ(first->pings, pings + 1);
        EXPECT_EQ(second->pings, 0);
        EXPECT_EQ(second->health, health - 1);
        EXPECT_EQ(first->health, 10);
    }

    engine::World world;
    engine::SceneObject* boss = nullptr;
    Probe* caller = nullptr;
    Probe* first = nullptr;
    Probe* second = nullptr;
};

TEST_F(ComponentKey, SceneReferencesAndEventsFindTheFirstWithoutIndexAndOthersByIndex) {
    expectAimsAtTheRightOnes(*caller, "scene");
}

TEST_F(ComponentKey, CommandLineAddressesUseTheSameKeys) {
    std::string error;
    ASSERT_TRUE(engine::callOperation(world, "Boss#Probe.Ping", {}, error)) << error;
    ASSERT_TRUE(engine::setField(world, "Boss#Probe[1].label", "set", error)) << error;
    EXPECT_EQ(first->pings, 1);
    EXPECT_EQ(second->label, "set");
    EXPECT_FALSE(engine::setField(world, "Boss#Probe[2].label", "x", error));
    EXPECT_NE(error.find("Probe[2]"), std::string::npos) << error;
}

TEST_F(ComponentKey, WrittenReferencesReadBackToTheSameComponent) {
    auto dump = engine::dumpWorld(world);
    const auto& callerProbe = dump["objects"]["Caller"]["components"]["Probe"];
    EXPECT_EQ(callerProbe["other"], "Boss#Probe[1]");
    EXPECT_EQ(callerProbe["onHit"][0]["target"], "Boss#Probe");
    EXPECT_EQ(callerProbe["onHit"][1]["target"], "Boss#Probe[1]");
    EXPECT_EQ(dump["objects"]["Boss"]["components"]["Probe[1]"]["label"], "second");
    EXPECT_EQ(second->describePath(), "Boss#Probe[1]");

    // A copy writes its references and reads them back: it must aim where the original does.
    engine::SceneObject* copy = engine::instantiate(world, caller->object(), nullptr);
    ASSERT_NE(copy, nullptr);
    expectAimsAtTheRightOnes(*copy->getComponent<Probe>(), "copy");
}

}  // namespace
