// Captions through the binary: a spoken line's words show on the strip for
// exactly as long as its voice sounds, and the "captions" setting decides
// when the strip shows at all.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fight_run.h"
#include "presentation/CaptionStrip.h"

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

// The strip's box on the canvas and a touch control's, from the dump (both
// are anchored to a point of the full-screen canvas).
struct Box {
    double left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box boxOf(const json& rect) {
    const double w = rect["size"][0], h = rect["size"][1];
    const double x = rect["anchorMin"][0].get<double>() * 1920 +
                     rect["anchoredPosition"][0].get<double>() - rect["pivot"][0].get<double>() * w;
    const double y = rect["anchorMin"][1].get<double>() * 1080 +
                     rect["anchoredPosition"][1].get<double>() - rect["pivot"][1].get<double>() * h;
    return {x, y, x + w, y + h};
}

// Active with every object above it.
bool shown(const FightRun& r, const std::string& path) {
    for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
        if (!r.active(path.substr(0, at))) return false;
    return r.active(path);
}

TEST(Captions, TheStripRisesAboveEveryTouchControlItWouldCover) {
    struct Case {
        const char* scene;
        const char* source;  // an object with a sound source
        bool lifted;         // a control sits under the strip's place
    };
    // The fight's low punch buttons leave room between them; the might
    // match's block button sits in the middle of the bottom edge.
    const Case cases[] = {{"GAME GRUMBOLT", "Player", false}, {"MIGHT PLANK", "Sound", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        writeSettings(R"({"captions": 1})");
        const std::string script = writeScript(
            "line.txt", std::string("300 call ") + c.source +
                            "#AudioSource.PlayOneShot \"sounds/voice_might_win.wav\"\n");
        FightRun r =
            runFight({"--scene", c.scene, "--seed", "1", "--frames", "310", "--input", script});
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        const std::string shownText =
            r.field("Loading Manager/Captions", "CaptionStrip", "shownText");
        ASSERT_NE(shownText.find("ANNOUNCER: Smashed it!"), std::string::npos) << shownText;
        const Box strip =
            boxOf(r.dump["objects"]["Loading Manager/Captions/Strip"]["components"]["UIRect"]);
        int controls = 0;
        for (const auto& [path, object] : r.dump["objects"].items()) {
            const auto& comps = object["components"];
            if (!comps.contains("VirtualButton") || !shown(r, path)) continue;
            ++controls;
            EXPECT_FALSE(strip.overlaps(boxOf(comps["UIRect"]))) << path;
        }
        EXPECT_GE(controls, 5) << "the touch controls are on screen";
        EXPECT_EQ(strip.bottom > 16, c.lifted) << strip.bottom;
    }
}

// A row holds so many letters, however many bytes each takes.
TEST(Captions, ARowIsWrappedByItsLettersInEveryScript) {
    struct Case {
        const char* line;
        std::vector<std::string> rows;
    };
    for (const Case& c : {
             Case{"ABCD EFGH", {"ABCD EFGH"}},
             Case{"ABCD EFGHI", {"ABCD", "EFGHI"}},
             Case{"ЖЖЖЖ ЖЖЖЖ", {"ЖЖЖЖ ЖЖЖЖ"}},
             Case{"ЖЖЖЖ ЖЖЖЖЖ", {"ЖЖЖЖ", "ЖЖЖЖЖ"}},
             Case{"ÉLAN ÀÇÊÔ", {"ÉLAN ÀÇÊÔ"}},
             Case{"ABCDEFGHIJKL A", {"ABCDEFGHIJKL", "A"}},
         }) {
        std::vector<std::string> rows;
        CaptionStrip::Wrap(rows, c.line, 9);
        EXPECT_EQ(rows, c.rows) << c.line;
    }
}

}  // namespace
