// Bulk fights: one seeded bot fight per seed, many worlds at once in one
// process, the same lines whatever the number of threads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fight_run.h"

namespace {

// Splits on newlines. The newline that ends the last line adds no empty entry, and empty text
// gives an empty vector, so the result's size is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Plays GRUMBOLT's fight once per seed in the inclusive range `seeds` ("3-7" is five fights) and
// returns the printed lines. Its checks don't stop the test, so a failed run still returns what it
// printed: check the size before indexing.
std::vector<std::string> bulk(const std::string& bot, const std::string& seeds,
                              const std::string& jobs) {
    FightRun r = runHeadless({"--scene", "GAME GRUMBOLT", "--bot", bot, "--seeds", seeds, "--jobs",
                              jobs, "--seconds", "120"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a fight reported an error";
    return lines(r.out);
}

TEST(BulkFights, EachSeedPlaysAsItsOwnRunInSeedOrderOnAnyNumberOfThreads) {
    const std::vector<std::string> one = bulk("good", "3-7", "1");
    ASSERT_EQ(one.size(), 5u);
    // `rfind` with position 0 matches only at the line's start. The colon ends the number, so
    // "seed 3: " can't match a line for seed 30.
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_EQ(one[i].rfind("seed " + std::to_string(3 + i) + ": ", 0), 0u) << one[i];
    EXPECT_EQ(bulk("good", "3-7", "4"), one) << "the lines depend on the threads";
    EXPECT_EQ(bulk("good", "3-7", "16"), one) << "more jobs than fights";

    // A fight of the batch is the fight a single run with that seed plays.
    FightRun single = runHeadless(
        {"--scene", "GAME GRUMBOLT", "--bot", "good", "--seed", "5", "--seconds", "120"});
    ASSERT_EQ(single.status, 0) << single.err;
    const auto at = single.out.find("log: bot: ");
    ASSERT_NE(at, std::string::npos) << single.out;
    // "log: bot: " is 10 characters long, so this takes what follows it, up to the end of that
    // line.
    const std::string end = single.out.substr(at + 10, single.out.find('\n', at) - at - 10);
    // The batch began at seed 3, so index 2 is seed 5.
    EXPECT_EQ(one[2], "seed 5: " + end);
}

TEST(BulkFights, LossesAndFightsWithoutAnEndSayWhatHappened) {
    const std::vector<std::string> idle = bulk("idle", "1-2", "2");
    ASSERT_EQ(idle.size(), 2u);
    // Only the start is compared, which leaves the time of the loss open. The blocker's line below
    // is compared whole, and its 120.0 s is the limit `bulk` passes.
    EXPECT_EQ(idle[0].rfind("seed 1: lost after ", 0), 0u) << idle[0];
    // All guard: neither side falls in two minutes.
    EXPECT_EQ(bulk("blocker", "1-1", "1"),
              std::vector<std::string>{"seed 1: no end after 120.0 s"});
}

TEST(BulkFights, BadOptionsAreRefusedNamingThem) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to be found anywhere in the error output, not the whole message.
        const char* message;
    };
    const Case cases[] = {
        {{"--bot", "good", "--seeds", "5-2"}, "--seeds: '5-2' is not a range of seeds A-B"},
        {{"--bot", "good", "--seeds", "x"}, "--seeds: 'x' is not a range"},
        {{"--seeds", "1-2"}, "--seeds plays bulk fights: it needs --headless and --bot NAME"},
        {{"--bot", "good", "--seeds", "1-2", "--jobs", "0"}, "--jobs: '0' is not a number"},
        {{"--bot", "good", "--jobs", "2"}, "--jobs needs --seeds A-B"},
        {{"--bot", "good", "--seeds", "1-2", "--seed", "3"}, "--seed and --seeds cannot both"},
        {{"--bot", "good", "--seeds", "1-2", "--dump", "d.json"}, "not with --replay, --record"},
        {{"--bot", "good", "--seeds", "1-2", "--scene", "NOPE"}, "there is no scene 'NOPE'"},
    };
    for (const auto& c : cases) {
        FightRun r = runHeadless(c.args);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos)
            << "want: " << c.message << "\ngot: " << r.err;
    }
}

}  // namespace
