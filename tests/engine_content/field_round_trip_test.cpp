/*
 * Loads one scene that sets the Probe's many kinds of field, dumps the world back to JSON and
 * compares. The first test holds the dump against expected values and fires the loaded event at
 * the live objects. The second feeds the dumped components back in as scene content and expects an
 * identical second dump. Both go through load(), which builds the scene, makes it the active one
 * and returns the dump.
 */
#include <gtest/gtest.h>

#include "engine/content/world_dump.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

using engine::OrderedJson;

// Some values are written in a short form that the dump spells out: "v3" leaves out z, which
// becomes 0, "tint" is a hex colour, and the 2 in "moods" is dumped as "Bored". The child starts
// disabled so that the SetEnabled call has something to change.
const char* kRoundTripScene = R"({"objects": [
  {"name": "Holder", "layer": "Boss", "position": [1, 2], "components": {"Probe": {
     "flag": true, "count": 7, "speed": 0.1, "label": "hi", "mood": "Angry",
     "v2": [1.5, -2], "v3": [1, 2], "tint": "#ff0000", "list": [0.25, 3], "triple": [1, 2, 3],
     "moods": ["Calm", 2], "target": "Holder/Child", "other": "Holder/Child#Probe",
     "spawn": "templates/t.json",
     "onHit": [{"target": "Holder/Child#Probe", "operation": "Damage", "arguments": [2, 0.5]},
               {"target": "Holder/Child", "operation": "SetActive", "argument": false},
               {"target": "Holder/Child#Probe", "operation": "SetEnabled", "argument": true}],
     "sprites": {"hits": 3, "size": [4, 5], "names": ["a", "b"]}, "health": 4}},
   "children": [{"name": "Child", "components": {"Probe": {"enabled": false}}}]}
]})";

class FieldRoundTrip : public ::testing::Test {
protected:
    // Puts the template that "spawn" names into the store that load() passes to the builder, so
    // the reference resolves without a file.
    void SetUp() override {
        registerProbe();
        auto t = std::make_shared<engine::Template>();
        t->id = "templates/t.json";
        t->root = OrderedJson{{"name", "T"}};
        world.system<engine::AssetStore>().put<engine::Template>("templates/t.json", t);
    }

    OrderedJson load(const std::string& text) {
        engine::BuildResult result;
        auto scene = buildFromText(text, result, &world.system<engine::AssetStore>());
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        world.replaceActiveScene(std::move(scene));
        return engine::dumpWorld(world);
    }

    engine::World world;
};

TEST_F(FieldRoundTrip, EveryFieldKindReadsAndDumpsAsWritten) {
    OrderedJson dump = load(kRoundTripScene);
    const OrderedJson& probe = dump["objects"]["Holder"]["components"]["Probe"];
    struct Row {
        const char* field;
        OrderedJson expected;
    };
    const Row rows[] = {
        {"enabled", true},
        {"flag", true},
        {"count", 7},
        // Floats dump as the double of the float, so they read back bit for bit.
        {"speed", static_cast<double>(0.1f)},
        {"label", "hi"},
        {"mood", "Angry"},
        {"v2", {1.5, -2.0}},
        {"v3", {1.0, 2.0, 0.0}},
        {"tint", {1.0, 0.0, 0.0, 1.0}},
        {"list", {0.25, 3.0}},
        {"triple", {1, 2, 3}},
        {"moods", {"Calm", "Bored"}},
        {"target", "Holder/Child"},
        {"other", "Holder/Child#Probe"},
        {"spawn", "templates/t.json"},
        {"onHit", OrderedJson::parse(R"([{"target": "Holder/Child#Probe", "operation": "Damage",
                                           "arguments": [2, 0.5]},
                                          {"target": "Holder/Child", "operation": "SetActive",
                                           "argument": false},
                                          {"target": "Holder/Child#Probe",
                                           "operation": "SetEnabled", "argument": true}])")},
        {"sprites", OrderedJson::parse(R"({"hits": 3, "size": [4.0, 5.0], "names": ["a", "b"]})")},
        {"health", 4},
    };
    // Compared without key order: records and events dump their keys sorted.
    for (const auto& row : rows)
        EXPECT_EQ(nlohmann::json(probe[row.field]), nlohmann::json(row.expected)) << row.field;
    EXPECT_EQ(dump["objects"]["Holder/Child"]["components"]["Probe"]["enabled"], false);
    EXPECT_EQ(dump["objects"]["Holder"]["position"], OrderedJson({1.0, 2.0, 0.0}));

    // The event was wired to the live objects: the child takes the damage, hides and
    // its component is switched on.
    engine::SceneObject* holder = world.activeScene().find("Holder");
    // Runs the three calls on the child. Damage takes 2 from the starting health of 10, since the
    // child's health is not set in the scene.
    holder->getComponent<Probe>()->onHit.invoke();
    EXPECT_EQ(world.activeScene().find("Holder/Child")->getComponent<Probe>()->health, 10 - 2);
    EXPECT_FALSE(world.activeScene().find("Holder/Child")->activeSelf());
    // True although its object was just hidden: enabled() tells the component's own switch, not
    // whether the object is active.
    EXPECT_TRUE(world.activeScene().find("Holder/Child")->getComponent<Probe>()->enabled());
}

TEST_F(FieldRoundTrip, ADumpedComponentLoadsBackToTheSameValues) {
    OrderedJson first = load(kRoundTripScene);
    // Feed the dumped components back in as scene content.
    OrderedJson scene = OrderedJson::parse(kRoundTripScene);
    // The dump lists objects flat by path while the scene nests them, so the child's components go
    // back in under children[0]. Name, layer and position stay as in the original text.
    scene["objects"][0]["components"] = first["objects"]["Holder"]["components"];
    scene["objects"][0]["children"][0]["components"] =
        first["objects"]["Holder/Child"]["components"];
    OrderedJson second = load(scene.dump());
    // Covers the components that were fed back as well as the layer and position read again from
    // the text.
    EXPECT_EQ(second["objects"], first["objects"]);
    // Exact comparison is right here: the dumped double holds the float's value without loss, so
    // reading it back gives the same float.
    EXPECT_EQ(world.activeScene().find("Holder")->getComponent<Probe>()->speed, 0.1f);
}

}  // namespace
