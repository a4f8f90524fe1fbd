/*
 * Records runs of the game and plays them back, checking that a replay reproduces the recorded run
 * and that damaged recordings are refused. A recording is a text file: a JSON header on the first
 * line, then one JSON object per frame with its frame time "dt" and, where there are any, its
 * events "e". The tests either let the game write such a file or write a broken one by hand, then
 * pass it to --replay through BinaryRun. Hand-written ones depend on line positions, because the
 * expected messages name the line.
 */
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
    // The calls and the tap are spread over different frames, so the recording has to keep when
    // each one happened and not just that it did.
    std::string script = b.write("fight.txt",
                                 "3 call Boss#Health.Damage 5\n"
                                 "6 tap Z\n"
                                 "9 call Boss#Health.Damage 2.5\n");
    RunResult recorded =
        b.run({"--frames", "20", "--seed", "7", "--input", script, "--set",
               "Player#Health.health=80", "--record", "fight.rec", "--dump", "window.json"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    // No seed, script, --set or frame count is given here. All of them have to come out of the
    // recording, so a value the recorder forgot to store shows up as a difference between the two
    // dumps.
    RunResult replayed = b.run(
        {"--headless", "--replay", (b.dir() / "fight.rec").string(), "--dump", "replay.json"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;

    auto window = nlohmann::json::parse(b.read("window.json"));
    auto replay = nlohmann::json::parse(b.read("replay.json"));
    EXPECT_EQ(window["frame"], 20);
    // The script takes 5 and 2.5 from a starting health of 50. Without this check, two runs that
    // both ignored the script would still match each other.
    EXPECT_EQ(window["objects"]["Boss"]["components"]["Health"]["health"], 42.5)
        << "the scripted damage landed";
    EXPECT_EQ(window["objects"]["Player"]["components"]["Health"]["health"], 80) << "--set kept";
    // Byte for byte: clocks, fields and random state all follow the recording.
    EXPECT_EQ(b.read("window.json"), b.read("replay.json"));
}

// Each broken recording stops the replay with "FILE:LINE: why" and exit 2
// (no abort, no hang), and the recording itself is left as it was.
TEST(Replay, BrokenRecordingsAreRefusedWithTheFileAndLine) {
    const std::string header = "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"sets\":[]}\n";
    struct Case {
        const char* name;
        std::string text;
        // Appended directly to the recording's path, so it starts with the colon. Most entries go
        // on with a line number; the one for the unknown bot has none, because its message names
        // the file alone.
        std::string message;
    };
    // The numbers are valid JSON but outside what the game can use: 1e300 fits a double but not a
    // float, and 99999999999 does not fit a 32-bit integer. Such values must be refused when read,
    // not converted.
    const Case cases[] = {
        {"name_a_number", "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"inputName\":5}\n",
         ":1: header field \"inputName\" must be a text"},
        {"script_a_list", "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"inputScript\":[\"x\"]}\n",
         ":1: header field \"inputScript\" must be a text"},
        {"format_a_text", "{\"recording\":\"1\",\"seed\":1,\"scene\":\"\"}\n",
         ":1: a recording of another version (\"recording\" is \"1\""},
        {"sets_not_texts", "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"sets\":[1]}\n",
         ":1: header field \"sets\" must be a list of texts"},
        {"seed_negative", "{\"recording\":1,\"seed\":-1,\"scene\":\"\"}\n",
         ":1: header field \"seed\" must be a whole number"},
        {"no_header", "[1,2]\n", ":1: not a recording of this game"},
        {"huge_dt", header + "{\"dt\":1e300}\n",
         ":2: a frame needs a positive \"dt\" of at most 1"},
        {"dt_million", header + "{\"dt\":0.016}\n{\"dt\":1e6}\n", ":3: a frame needs a positive"},
        {"negative_dt", header + "{\"dt\":0.016}\n{\"dt\":-1}\n",
         ":3: a frame needs a positive \"dt\""},
        {"pointer_far_away", header + "{\"dt\":0.016,\"e\":[[\"pointerdown\",0,1e300,0]]}\n",
         ":2: bad event"},
        {"bot_unknown",
         "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"bot\":\"ninja\"}\n{\"dt\":0.016}\n",
         ": the recording's bot 'ninja' is not one of idle, masher"},
        {"bot_replay_a_text", "{\"recording\":1,\"seed\":1,\"scene\":\"\",\"botReplay\":\"yes\"}\n",
         ":1: header field \"botReplay\" must be true or false"},
        {"pointer_id_huge", header + "{\"dt\":0.016,\"e\":[[\"pointerdown\",99999999999,0,0]]}\n",
         ":2: bad event"},
    };
    BinaryRun b;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file of its own, since all of them share one folder.
        std::string rec = b.write(std::string(c.name) + ".rec", c.text);
        RunResult r = b.run({"--headless", "--replay", rec});
        EXPECT_EQ(r.status, 2) << r.err;
        // Matching the path and the message as one string proves that they stand side by side, in
        // the FILE:LINE form.
        EXPECT_NE(r.err.find(rec + c.message), std::string::npos) << r.err;
        EXPECT_EQ(b.read(std::string(c.name) + ".rec"), c.text) << "the recording is untouched";
    }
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
    // The same file without --headless must fail too. Here just the status is checked, not the
    // wording.
    RunResult notHeadless = b.run({"--replay", rec});
    EXPECT_NE(notHeadless.status, 0);
}

}  // namespace
