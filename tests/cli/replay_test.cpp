#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

// A window run (SDL's dummy drivers: measured, uneven frame times) recorded,
// then replayed headless: the replay must end in exactly the recorded state.
TEST(Replay, AWindowRunReplayedHeadlessEndsInTheSameState) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    BinaryRun b;
    std::string script = b.write("fight.txt",
                                 "3 call Boss#Health.Damage 5\n"
                                 "6 tap Z\n"
                                 "9 call Boss#Health.Damage 2.5\n");
    RunResult recorded =
        b.run({"--frames", "20", "--seed", "7", "--input", script, "--set",
               "Player#Health.health=80", "--record", "fight.rec", "--dump", "window.json"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    RunResult replayed = b.run(
        {"--headless", "--replay", (b.dir() / "fight.rec").string(), "--dump", "replay.json"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;

    auto window = nlohmann::json::parse(b.read("window.json"));
    auto replay = nlohmann::json::parse(b.read("replay.json"));
    EXPECT_EQ(window["frame"], 20);
    EXPECT_EQ(window["objects"]["Boss"]["components"]["Health"]["health"], 42.5)
        << "the scripted damage landed";
    EXPECT_EQ(window["objects"]["Player"]["components"]["Health"]["health"], 80) << "--set kept";
    // Byte for byte: clocks, fields and random state all follow the recording.
    EXPECT_EQ(b.read("window.json"), b.read("replay.json"));
}

TEST(Replay, ABrokenRecordingIsRefusedWithTheLine) {
    BinaryRun b;
    std::string rec = b.write("bad.rec",
                              "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"sets\":[]}\n"
                              "{\"dt\":0.016}\n"
                              "{\"dt\":-1}\n");
    RunResult r = b.run({"--headless", "--replay", rec});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("bad.rec:3: a frame needs a positive \"dt\""), std::string::npos) << r.err;
    RunResult notHeadless = b.run({"--replay", rec});
    EXPECT_NE(notHeadless.status, 0);
}

}  // namespace
