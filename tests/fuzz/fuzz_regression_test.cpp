// Every input the fuzzers ever broke the game with, kept under
// fuzz/regressions/<target>/, played again through the same entry the fuzzers
// use: each must end in a reported error, never a crash, hang or sanitizer
// report (the sanitizer preset runs this too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// If the well-formed seeds did not load, every fuzzer would only ever see
// its input refused at the door and test nothing behind it.
TEST(FuzzEntries, EachTargetsGoodInputLoadsAndPlaysWithoutErrors) {
    for (const char* target :
         {"scene", "template", "controller", "clip", "settings", "input_script"}) {
        auto out = fuzzing::runInput(target, fuzzing::goodInput(target));
        EXPECT_TRUE(out.played) << target;
        EXPECT_TRUE(out.errors.empty()) << target << ": " << out.errors.front();
    }
}

TEST(FuzzEntries, BrokenInputsAreRefusedWithAMessage) {
    for (const char* target :
         {"scene", "template", "controller", "clip", "input_script", "recording"}) {
        auto out = fuzzing::runInput(target, "{\"objects\": [ ");
        EXPECT_FALSE(out.errors.empty()) << target << " took a truncated file silently";
    }
}

TEST(FuzzRegressions, EveryKeptReproducerEndsInAReportedErrorOrPlays) {
    int played = 0;
    for (const auto& dir : fs::directory_iterator(BOSSBRAWL_FUZZ_REGRESSIONS)) {
        if (!dir.is_directory()) continue;
        const std::string target = dir.path().filename().string();
        ASSERT_TRUE(fuzzing::knownTarget(target)) << "fuzz/regressions/" << target;
        for (const auto& file : fs::directory_iterator(dir.path())) {
            if (file.path().filename().string().starts_with(".")) continue;
            SCOPED_TRACE(file.path().string());
            fuzzing::runInput(target, readFile(file.path()));
            ++played;
        }
    }
    RecordProperty("reproducers", played);
}

}  // namespace
