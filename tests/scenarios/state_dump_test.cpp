// The dump as a tester outside the game reads it: transforms, what animators,
// sounds and effects are playing, and what the UI shows, every N frames.

#include <gtest/gtest.h>

#include <fstream>

#include "fight_run.h"

namespace {

using nlohmann::json;

// Reads one dump file; the tests run the game once, then compare dumps taken along the way with
// the one left at the end. With exceptions turned off, a missing or malformed file gives a
// discarded value, which the caller must test for before indexing.
json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Every component of a type across the dump's objects.
std::vector<json> componentsOf(const json& dump, const std::string& type) {
    std::vector<json> out;
    for (const auto& [path, object] : dump["objects"].items())
        for (const auto& [key, c] : object["components"].items())
            if (key == type || key.starts_with(type + "[")) out.push_back(c);
    // Matches the bare type or the type followed by a bracket, so "AudioSource" takes
    // "AudioSource[1]" too, but not a longer type name that merely starts the same way.
    return out;
}

TEST(StateDump, ShowsTransformsPlaybackAndUiEveryNFrames) {
    // At 60 frames a second the taps fall on frames 24 and 30, both ahead of the dump at frame 40.
    std::string script = writeScript("punch.txt", "@0.4 tap Z\n@0.5 tap M\n");
    FightRun r = runFight({"--scene", "GAME GRUMBOLT", "--seed", "1", "--frames", "60",
                           "--dump-every", "20", "--input", script});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int frame : {20, 40, 60})
        EXPECT_TRUE(std::filesystem::exists(r.dir / ("end." + std::to_string(frame) + ".json")))
            << frame;
    // 30 is no multiple of 20, so a dump there would mean the interval was ignored.
    EXPECT_FALSE(std::filesystem::exists(r.dir / "end.30.json"));
    json mid = readJson(r.dir / "end.40.json");
    ASSERT_FALSE(mid.is_discarded());
    EXPECT_EQ(mid["frame"], 40);

    for (const auto& [path, object] : r.dump["objects"].items()) {
        ASSERT_EQ(object["rotation"].size(), 3u) << path;
        ASSERT_EQ(object["scale"].size(), 3u) << path;
    }

    auto animators = componentsOf(r.dump, "Animator");
    ASSERT_FALSE(animators.empty());
    // A layer may be in no state, so one layer with a named state among all the animators is
    // enough.
    bool someState = false;
    for (const auto& a : animators) {
        ASSERT_TRUE(a["layers"].is_array());
        ASSERT_TRUE(a["parameters"].is_object());
        for (const auto& layer : a["layers"]) {
            EXPECT_TRUE(layer["name"].is_string());
            EXPECT_GE(layer["normalizedTime"].get<double>(), 0.0);
            someState = someState || layer["state"].is_string();
        }
    }
    EXPECT_TRUE(someState) << "some layer must be in a state";

    // Either moment will do: a sound that has ended by frame 60 still counts if it was playing at
    // frame 40.
    bool sounding = false;
    for (const auto& dump : {mid, r.dump})
        for (const auto& s : componentsOf(dump, "AudioSource")) {
            ASSERT_TRUE(s["playing"].is_boolean());
            ASSERT_TRUE(s["oneShots"].is_array());
            sounding = sounding || s["playing"].get<bool>();
        }
    EXPECT_TRUE(sounding) << "the fight's music or the punches must be playing";

    // No effect has to exist at this moment; those in the dump must say whether they play.
    for (const auto& p : componentsOf(r.dump, "ParticleEffect"))
        EXPECT_TRUE(p["playing"].is_boolean());
    auto images = componentsOf(r.dump, "UIImage");
    ASSERT_FALSE(images.empty());
    EXPECT_TRUE(images[0]["fillAmount"].is_number());
    EXPECT_EQ(images[0]["color"].size(), 4u);
    auto texts = componentsOf(r.dump, "UIText");
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0]["text"].is_string());

    // The schema describes every type the objects hold, each field of it
    // that the dump shows, with its unit where it has one.
    const json& schema = r.dump["schema"];
    for (const auto& [path, object] : r.dump["objects"].items())
        for (const auto& [key, c] : object["components"].items()) {
            // Cuts an index off the key, "AudioSource[1]" to "AudioSource"; with no bracket, find
            // gives npos and substr keeps the whole key.
            const std::string type = key.substr(0, key.find('['));
            // Must stop the test when it fails, because indexing a const json with an absent key
            // is undefined.
            ASSERT_TRUE(schema.contains(type)) << type;
            for (const auto& [field, kind] : schema[type].items())
                EXPECT_TRUE(c.contains(field)) << type << "." << field;
        }
    // Compares the whole entry, so a missing unit or an extra key fails as well as a wrong type.
    EXPECT_EQ(schema["BossBehaviour"]["maxDurationMove"], json({{"type", "float"}, {"unit", "s"}}));
}

}  // namespace
