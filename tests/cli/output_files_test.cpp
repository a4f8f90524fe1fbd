#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run_binary.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A full disk once let --record exit 0 with a file cut mid-line and --dump
// leave an empty file. Each output is now whole or absent, the old file
// kept, the reason said and the exit non-zero. A file size limit stands in
// for the full disk (writes past it fail, the process goes on).
TEST(OutputFiles, AWriteThatFailsKeepsTheOldFileAndExitsNonZero) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* limitBlocks;  // of 512 bytes (the shell's unit for ulimit -f)
    };
    const Case cases[] = {
        {"out.rec", {"--frames", "600", "--record", "out.rec"}, "8"},
        {"out.json", {"--frames", "5", "--dump", "out.json"}, "1"},
    };
    BinaryRun b;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b.write(c.name, "old\n");
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = b.run(args, std::string("trap '' XFSZ; ulimit -f ") + c.limitBlocks + "; ");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(std::string("cannot write ") + c.name + " (File too large)"),
                  std::string::npos)
            << r.err;
        const std::string kept = b.read(c.name);
        EXPECT_TRUE(kept == "old\n") << "the old file, not " << kept.size() << " new bytes";
        EXPECT_EQ(namesIn(b.dir()), (std::vector<std::string>{c.name, "stderr.txt", "stdout.txt"}))
            << "no temporary left";
        fs::remove(b.dir() / c.name);
    }
}

// A device is written straight to (it cannot be renamed over); a failed
// write to it is said like any other.
TEST(OutputFiles, ADeviceIsWrittenStraightToAndItsFailureSaid) {
    BinaryRun b;
    for (const char* option : {"--record", "--dump"}) {
        SCOPED_TRACE(option);
        RunResult full = b.run({"--headless", "--frames", "3", option, "/dev/full"});
        EXPECT_EQ(full.status, 1) << full.err;
        EXPECT_NE(full.err.find("cannot write /dev/full (No space left on device)"),
                  std::string::npos)
            << full.err;
        RunResult null = b.run({"--headless", "--frames", "3", option, "/dev/null"});
        EXPECT_EQ(null.status, 0) << null.err;
    }
}

}  // namespace
