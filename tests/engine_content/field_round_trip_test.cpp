/*
 * Loads a scene that sets every field Probe describes and checks the dump from three sides: the
 * values, the schema and a second load of the dumped components. The fixture puts a template in
 * the world's asset store first, because the scene names it. Its load function then builds the
 * text against that store, makes the result the active scene and returns the dump, so a test can
 * compare JSON and also reach the live objects through the world.
 */
#include <gtest/gtest.h>

#include "engine/content/world_dump.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "probe.h"

namespace {

using engine::OrderedJson;

// Some values are written in a form that differs from the dumped one: v3 [1, 2] comes back as [1,
// 2, 0], "#ff0000" as [1, 0, 0, 1] and the mood 2 as "Bored". The child's Probe starts disabled so
// that the event's SetEnabled call has something to change.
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
    void SetUp() override {
        registerProbe();
        auto t = std::make_shared<engine::Template>();
        t->id = "templates/t.json";
        t->root = OrderedJson{{"name", "T"}};
        // Stored under the very path that the scene's "spawn" field gives.
        world.system<engine::AssetStore>().put<engine::Template>("templates/t.json", t);
    }

    OrderedJson load(const std::string& text) {
        engine::BuildResult result;
        auto scene = buildFromText(text, result, &world.system<engine::AssetStore>());
        // ASSERT macros need a function returning void, so here a failed build is recorded and the
        // load goes on. The message checks for an empty list because front() on one is undefined.
        EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        world.replaceActiveScene(std::move(scene));
        return engine::dumpWorld(world);
    }

    engine::World world;
};

TEST_F(FieldRoundTrip, EveryFieldKindReadsAndDumpsAsWritten) {
    OrderedJson dump = load(kRoundTripScene);
    // The dump is flat: a child is a key of its own, "Holder/Child", next to its parent, though
    // the scene nests it.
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
    // Damage(2, 0.5) takes 2 + int(0.5) = 2 from the child's health, since the cast drops the
    // fraction. The child's JSON sets no health, so it starts from the default 10 and ends at 8.
    holder->getComponent<Probe>()->onHit.invoke();
    EXPECT_EQ(world.activeScene().find("Holder/Child")->getComponent<Probe>()->health, 10 - 2);
    EXPECT_FALSE(world.activeScene().find("Holder/Child")->activeSelf());
    EXPECT_TRUE(world.activeScene().find("Holder/Child")->getComponent<Probe>()->enabled());
}

// The dump's schema says what each field of a type it holds is, as content
// writes it, and its unit: from the type's one description.
TEST_F(FieldRoundTrip, TheDumpsSchemaNamesEachFieldsKindAndUnit) {
    OrderedJson dump = load(kRoundTripScene);
    ASSERT_TRUE(dump["schema"].contains("Probe"));
    const OrderedJson& schema = dump["schema"]["Probe"];
    struct Row {
        const char* field;
        const char* type;
        const char* unit;  // "" none
    };
    const Row rows[] = {
        {"flag", "bool", ""},
        {"count", "int", ""},
        {"speed", "float", "units/s"},
        {"label", "text", ""},
        {"mood", "one of Calm, Angry, Bored", ""},
        {"v2", "[x, y]", ""},
        {"v3", "[x, y, z]", ""},
        {"tint", "colour", ""},
        {"list", "list of float", ""},
        {"triple", "up to 3 int", ""},
        {"moods", "list of one of Calm, Angry, Bored", ""},
        {"target", "object path", ""},
        {"other", "reference to Probe", ""},
        {"spawn", "asset path", ""},
        {"onHit", "list of calls", ""},
        {"sprites", "record", ""},
        {"health", "int", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        // Indexing a const JSON object with an absent key is undefined behaviour, so a missing
        // field has to end the test before the lookups below.
        ASSERT_TRUE(schema.contains(row.field));
        EXPECT_EQ(schema[row.field]["type"], row.type);
        // value() falls back to "" when the key is absent, so a field without a unit may simply
        // leave the key out.
        EXPECT_EQ(schema[row.field].value("unit", ""), row.unit);
    }
    // Ordered JSON compares keys in sequence, so this also fixes that the part holds these two
    // entries and nothing else, type before unit.
    EXPECT_EQ(schema["sprites"]["parts"]["size"],
              OrderedJson({{"type", "[x, y]"}, {"unit", "px"}}));
    EXPECT_EQ(schema["sprites"]["parts"]["names"]["type"], "list of text");

    // Field for field the registered description, in its order: a field
    // added to the type shows without touching the schema.
    const engine::TypeInfo* info = engine::TypeRegistry::global().find("Probe");
    ASSERT_NE(info, nullptr);
    // Must hold before the walk below, which moves the schema iterator once per registered field
    // and would run past the end of a shorter schema.
    ASSERT_EQ(schema.size(), info->fields.size());
    auto it = schema.begin();
    for (const auto& f : info->fields) {
        EXPECT_EQ(it.key(), f.name);
        EXPECT_EQ((*it)["type"], f.type) << f.name;
        EXPECT_EQ(it->value("unit", ""), f.unit) << f.name;
        ++it;
    }
    // Only the types the dump holds.
    EXPECT_FALSE(dump["schema"].contains("Guard"));
}

TEST_F(FieldRoundTrip, ADumpedComponentLoadsBackToTheSameValues) {
    OrderedJson first = load(kRoundTripScene);
    // Feed the dumped components back in as scene content.
    OrderedJson scene = OrderedJson::parse(kRoundTripScene);
    // Only the components are swapped. Names, layer, position and nesting still come from the
    // original text, because the dump lists objects by path and not as a tree. The swapped parts
    // include "enabled" and the runtime "health", so those have to be readable as content too.
    scene["objects"][0]["components"] = first["objects"]["Holder"]["components"];
    scene["objects"][0]["children"][0]["components"] =
        first["objects"]["Holder/Child"]["components"];
    // The values pass through text here: dump() prints a double with enough digits to parse back
    // to the same double, which is why speed can be compared exactly below.
    OrderedJson second = load(scene.dump());
    EXPECT_EQ(second["objects"], first["objects"]);
    EXPECT_EQ(world.activeScene().find("Holder")->getComponent<Probe>()->speed, 0.1f);
}

}  // namespace
