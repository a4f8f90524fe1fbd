#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first JSON pointer in `doc` that ends in `tail` ("/components/TNT_Manager"),
// so the cases follow the generated content wherever an object sits.
std::optional<std::string> findPointer(const Json& doc, const std::string& tail,
                                       const std::string& at = "") {
    if (at.ends_with(tail)) return at;
    if (doc.is_object()) {
        for (const auto& [key, value] : doc.items())
            if (auto p = findPointer(value, tail, at + "/" + key)) return p;
    } else if (doc.is_array()) {
        for (std::size_t i = 0; i < doc.size(); ++i)
            if (auto p = findPointer(doc[i], tail, at + "/" + std::to_string(i))) return p;
    }
    return std::nullopt;
}

// Each reproducer edits one value of a copy of the real content; the fight
// then refuses to start with the file, the JSON pointer and the limit, where
// it once copied until memory ran out, hung, divided by zero or spread NaN.
// Nothing is lost: the saved settings stay as they were.
TEST(BadContent, OutOfRangeValuesAreRefusedNamingFileAndPointer) {
    struct Case {
        const char* name;
        std::string file;
        std::string owner;  // the first object whose pointer ends so ("" the root)
        std::string key;    // gets the value
        Json value;
        std::string message;
    };
    const Case cases[] = {
        {"tnt copies", "scenes/GAME GRUMBOLT.json", "/components/TNT_Manager", "maxTntLeft",
         100000000, "expected a number from 0 to 1000 (the limit)"},
        {"particle burst", "scenes/GAME GRUMBOLT.json", "/components/ParticleEffect", "burst",
         2000000000, "expected a number from 0 to 100000 (the limit)"},
        {"particle cap", "scenes/GAME GRUMBOLT.json", "/components/ParticleEffect", "maxParticles",
         2000000000, "expected a number from 0 to 100000 (the limit)"},
        {"particle rate", "scenes/GAME GRUMBOLT.json", "/components/ParticleEffect", "rate", 1e30,
         "number out of range (content numbers are at most 1e9 either way)"},
        {"rage of no length", "scenes/GAME GRUMBOLT.json", "/components/BossBehaviour",
         "rageDuration", "long", "expected a number (in s)"},
        {"no rage to fill", "scenes/GAME GRUMBOLT.json", "/components/BossBehaviour", "maxRage", 0,
         "expected a number from 0.001 to 1000000 (the limit)"},
        {"camera of no size", "scenes/GAME GRUMBOLT.json", "/components/Camera", "size",
         Json::array({0, 0}), "expected a number from 1 to 1000000 (the limit)"},
        {"absurd position", "scenes/GAME GRUMBOLT.json", "/objects/0", "position",
         Json::array({1e308, 0}), "number out of range"},
        {"absurd health", "scenes/GAME GRUMBOLT.json", "/components/Health", "health", 1e308,
         "number out of range"},
        {"absurd clip time", "clips/boss/arms_idle.json", "/keys/0", "time", 1e300,
         "number out of range"},
        {"tiny fixed step", "project.json", "", "fixedStep", 1e-9,
         "expected seconds from 0.0001 to 1 (at most 10000 steps a second)"},
        {"fixed step that overflows", "project.json", "", "fixedStep", 1e-300,
         "expected seconds from 0.0001 to 1"},
    };
    BinaryRun b;
    const fs::path content = b.dir() / "content";
    // The real content, next to the tests folder.
    fs::copy(fs::path(BOSSBRAWL_TEST_DATA) / "../../../content", content,
             fs::copy_options::recursive);
    const std::string settings = "{\n  \"Character\": 2\n}\n";
    fs::create_directories(b.dir() / "data");
    std::ofstream(b.dir() / "data/settings.json") << settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = content / c.file;
        const std::string original = readText(file);
        Json doc = Json::parse(original);
        const auto owner = findPointer(doc, c.owner);
        ASSERT_TRUE(owner) << "no " << c.owner << " in " << c.file;
        const std::string pointer = *owner + "/" + c.key;
        doc[Json::json_pointer(pointer)] = c.value;
        const std::string broken = doc.dump(1);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;

        RunResult r = b.run({"--headless", "--frames", "3", "--content", content.string(),
                             "--scene", "GAME GRUMBOLT"});
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string where = c.file + ": " + pointer;
        EXPECT_NE(r.err.find(where), std::string::npos) << "want " << where << "\ngot " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(readText(b.dir() / "data/settings.json"), settings) << "progress is kept";
        EXPECT_EQ(readText(file), broken) << "the content is left as it was";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    }
    RunResult fine = b.run(
        {"--headless", "--frames", "3", "--content", content.string(), "--scene", "GAME GRUMBOLT"});
    EXPECT_EQ(fine.status, 0) << "the restored copy plays: " << fine.err;
}

// A loading screen whose target cannot load once waited for ever in a
// headless run; now it says so and quits.
TEST(BadContent, AHeadlessLoadingScreenWithNothingToLoadQuits) {
    BinaryRun b;
    const fs::path content = b.dir() / "content";
    fs::copy(fs::path(BOSSBRAWL_TEST_DATA) / "../../../content", content,
             fs::copy_options::recursive);
    RunResult r = b.run({"--headless", "--seconds", "600", "--content", content.string(), "--scene",
                         "LOADING", "--set", "Loading Manager#LoadingManager.sceneType=\"other\"",
                         "--set", "Loading Manager#LoadingManager.levelname=\"NOPE\""});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("[1] error: cannot load scene 'NOPE'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[1] error: the loading screen has nothing to load; quitting\n[1] quit"),
              std::string::npos)
        << r.out;
}

}  // namespace
