/*
 * Feeds broken scene texts to the builder and checks the errors it collects. The first test is a
 * table in which each text has one fault and must give one message, with the file and the JSON
 * path to the fault. The templates it needs are put into the asset store beforehand, two of them
 * faulty themselves. The second test puts three faults into one scene and expects all three to be
 * reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "probe.h"

namespace {

struct BrokenCase {
    const char* what;
    std::string text;
    const char* message;  // the one error, file and JSON path included
};

// Opens 80 arrays inside the 5 levels around them, 85 in all against the limit of 64. The brackets
// are balanced, so depth is the one thing wrong with the text.
std::string deeplyNested() {
    std::string s = R"({"objects": [{"name": "A", "components": {"Probe": {"moods": )";
    for (int i = 0; i < 80; ++i) s += "[";
    for (int i = 0; i < 80; ++i) s += "]";
    return s + "}}}]}";
}

TEST(LoadErrors, EachBrokenFileGivesOneMessageNamingFileAndPath) {
    // A message is matched as a part of the error, so it may stop early, but the position in it
    // must be right. In the malformed case the second comma is the 27th byte, counted from 1. In
    // the list case the path ends in /1 because the second element is the wrong one.
    const BrokenCase cases[] = {
        {"malformed JSON", R"({"objects": [{"name": "A",, }]})",
         "scenes/TEST.json: malformed JSON at byte 27"},
        {"too deep", deeplyNested(), "scenes/TEST.json: nested deeper than 64 levels"},
        {"not a scene", R"([1, 2])", "scenes/TEST.json: a scene is {\"objects\""},
        {"unknown scene key", R"({"object": []})",
         "scenes/TEST.json: /object: unknown key 'object'"},
        {"object without a name", R"({"objects": [{"active": true}]})",
         "scenes/TEST.json: /objects/0: every object needs a \"name\" text"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "scenes/TEST.json: /objects/0/colour: unknown key 'colour'"},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Water"}]})",
         "scenes/TEST.json: /objects/0/layer: unknown layer 'Water'"},
        {"bad position", R"({"objects": [{"name": "A", "position": [1, "x"]}]})",
         "scenes/TEST.json: /objects/0/position/1: expected a number"},
        {"unknown type", R"({"objects": [{"name": "A", "components": {"Nope": {}}}]})",
         "scenes/TEST.json: /objects/0/components/Nope: unknown component type 'Nope'"},
        {"unknown field", R"({"objects": [{"name": "A", "components": {"Probe": {"nope": 1}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/nope: unknown field 'nope' of Probe"},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": {"Probe": {"count": "x"}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/count: expected a whole number"},
        {"unknown enumeration name",
         R"({"objects": [{"name": "A", "components": {"Probe": {"mood": "Happy"}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/mood: unknown value 'Happy'"},
        {"wrong type in a list",
         R"({"objects": [{"name": "A", "components": {"Probe": {"list": [1, true]}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/list/1: expected a number"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": {"Probe": {"target": "Ghost"}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/target: no object at 'Ghost'"},
        {"reference to a missing component",
         R"({"objects": [{"name": "A", "components": {"Probe": {"other": "B"}}}, {"name": "B"}]})",
         "scenes/TEST.json: /objects/0/components/Probe/other: object 'B' has no component"},
        {"unknown operation",
         R"({"objects": [{"name": "A", "components": {"Probe": {"onHit": [{"target": "A#Probe", "operation": "Fly"}]}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/onHit/0/operation: no operation 'Fly'"},
        {"wrong argument count",
         R"({"objects": [{"name": "A", "components": {"Probe": {"onHit": [{"target": "A#Probe", "operation": "Damage", "argument": 1}]}}}]})",
         "scenes/TEST.json: /objects/0/components/Probe/onHit/0: operation 'Damage' takes 2 "
         "argument(s)"},
        {"missing template", R"({"objects": [{"template": "templates/missing.json"}]})",
         "scenes/TEST.json: /objects/0/template: templates/missing.json: file not found"},
        {"template including itself", R"({"objects": [{"template": "templates/self.json"}]})",
         "templates/self.json: /children/0/template: template 'templates/self.json' includes "
         "itself"},
        {"error inside a template", R"({"objects": [{"template": "templates/bad.json"}]})",
         "templates/bad.json: /components/Probe/count: expected a whole number"},
        {"persistent child",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "persistent": true}]}]})",
         "scenes/TEST.json: /objects/0/children/0/persistent: only root objects can be kept across "
         "scenes"},
    };
    // Needed just for its asset store; no scene is put into it.
    engine::World world;
    auto& store = world.system<engine::AssetStore>();
    // Parses the template here and stores it under its id, so no file is needed. The text must be
    // well-formed JSON, as a faulty template is meant to fail when it is built and not when it is
    // parsed.
    auto put = [&](const char* id, const char* root) {
        auto t = std::make_shared<engine::Template>();
        t->id = id;
        t->root = engine::OrderedJson::parse(root);
        store.put<engine::Template>(id, t);
    };
    // Names itself as its first child, so building it would never end if the builder did not
    // notice. The error carries the template's file name and path, not those of the scene that
    // asked for it.
    put("templates/self.json",
        R"({"name": "S", "children": [{"template": "templates/self.json"}]})");
    // A fraction in a whole-number field must be refused, not rounded. The path starts at the
    // template's own root, so it has no /objects/0 in front.
    put("templates/bad.json", R"({"name": "Bad", "components": {"Probe": {"count": 1.5}}})");
    for (const auto& c : cases) {
        // Fresh for each case, so errors from one text do not count towards the next.
        engine::BuildResult result;
        buildFromText(c.text, result, &store);
        // ASSERT, because the check below reads errors[0], which does not exist when the list is
        // empty. More than one error fails as well: a single fault must not set off follow-up
        // messages.
        ASSERT_EQ(result.errors.size(), 1u)
            << c.what << (result.errors.empty() ? "" : ": " + result.errors[0]);
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos)
            << c.what << "\n  got: " << result.errors[0] << "\n  want: " << c.message;
    }
}

TEST(LoadErrors, EveryErrorOfAFileIsReportedNotOnlyTheFirst) {
    engine::BuildResult result;
    // The three faults are a text in "count", a reference to an object that does not exist, and an
    // unknown layer on the second object. The bad count must hide neither the dangling reference
    // in the same component nor the fault in the next object.
    buildFromText(
        R"({"objects": [{"name": "A", "components": {"Probe": {"count": "x", "target": "Ghost"}}},
                                  {"name": "B", "layer": "Water"}]})",
        result);
    EXPECT_EQ(result.errors.size(), 3u);
}

}  // namespace
