// Captions through the binary: a spoken line's words show on the strip for
// exactly as long as its voice sounds, and the "captions" setting decides
// when the strip shows at all.

#include <gtest/gtest.h>

#include <fstream>

#include "fight_run.h"

namespace {

using nlohmann::json;

void writeSettings(const std::string& settings) {
    clearRunData();
    std::filesystem::create_directories(runDataDir());
    std::ofstream(runDataDir() / "settings.json") << settings;
}

std::string shownAt(const FightRun& r, int frame) {
    std::ifstream in(r.dir / ("end." + std::to_string(frame) + ".json"));
    json dump = json::parse(in, nullptr, false);
    if (dump.is_discarded()) return "(no dump at frame " + std::to_string(frame) + ")";
    return dump["objects"]["Loading Manager/Captions"]["components"]["CaptionStrip"]["shownText"];
}

TEST(Captions, APlayedLineShowsForItsDurationInTheFight) {
    writeSettings(R"({"captions": 1})");
    // "You hit like a kitten!" lasts 2.094 s: 126 frames of 1/60 s.
    const int start = 300, last = start + 125;
    const std::string script = writeScript(
        "line.txt", std::to_string(start) +
                        " call Player#AudioSource.PlayOneShot \"sounds/voice_boss_kitten.wav\"\n");
    std::vector<std::string> args = {"--scene",  "GAME GRUMBOLT",          "--seed",  "1",
                                     "--frames", std::to_string(last + 3), "--input", script};
    for (int f : {start - 1, start, last, last + 1}) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(f));
    }
    FightRun r = runFight(args);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // The boss may be talking too: the strip shows every line sounding.
    const std::string line = "GRUMBOLT: You hit like a kitten!";
    const auto shows = [&](int frame) { return shownAt(r, frame).find(line) != std::string::npos; };
    EXPECT_FALSE(shows(start - 1)) << shownAt(r, start - 1);
    // From the frame the voice starts...
    EXPECT_TRUE(shows(start)) << shownAt(r, start);
    // ...to its last frame, and not one frame longer.
    EXPECT_TRUE(shows(last)) << shownAt(r, last);
    EXPECT_FALSE(shows(last + 1)) << shownAt(r, last + 1);
    EXPECT_TRUE(r.errors().empty()) << r.out;
}

struct ModeCase {
    const char* what;
    const char* settings;
    bool shown;
};

TEST(Captions, TheSettingShowsThemAlwaysNeverOrWhileMutedInTheMenu) {
    const ModeCase cases[] = {
        {"default, sound on", "{}", false},
        {"default, effects and voices muted", R"({"effects_volume": 0, "voices_volume": 0})", true},
        {"default, only the effects muted", R"({"effects_volume": 0})", false},
        {"on", R"({"captions": 1})", true},
        {"off, muted", R"({"captions": 0, "effects_volume": 0, "voices_volume": 0})", false},
        {"out of range reads as the default", R"({"captions": 7})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(c.settings);
        // The menu greets with the chosen character's start line.
        FightRun r = runFight({"--scene", "MAIN MENU", "--seed", "1", "--frames", "60"});
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        // A line too long for one row wraps onto the next.
        EXPECT_EQ(r.field("Loading Manager/Captions", "CaptionStrip", "shownText"),
                  c.shown ? "GRUMBOLT: Grumbolt! Ready to / rumble!" : "");
        EXPECT_EQ(r.active("Loading Manager/Captions/Strip"), c.shown);
    }
}

}  // namespace
