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

// `--record X --input X` once overwrote the script it played. Any output
// that is the same file as an input (however spelt or linked) or as another
// output is refused before anything is read or written.
TEST(OutputFiles, AnOutputThatIsAnInputIsRefused) {
    BinaryRun b;
    const std::string script = "0 down Z\n";
    b.write("fight.txt", script);
    b.write("fight.rec", "{\"recording\":1,\"seed\":1,\"scene\":\"\"}\n{\"dt\":0.016}\n");
    fs::create_directories(b.dir() / "sub");
    fs::create_hard_link(b.dir() / "fight.txt", b.dir() / "hard.txt");
    fs::create_symlink(b.dir() / "fight.txt", b.dir() / "soft.txt");
    // A copy of the content: a refusal that failed must not overwrite the real one.
    fs::copy(BOSSBRAWL_TEST_DATA, b.dir() / "content", fs::copy_options::recursive);
    const std::string project = b.read("content/project.json");
    fs::create_directories(b.dir() / "data");
    b.write("data/settings.json", "{}\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--record", "fight.txt", "--input", "fight.txt"},
         "--record fight.txt is the same file as --input fight.txt"},
        {{"--dump", "sub/../fight.txt", "--input", "fight.txt"},
         "--dump sub/../fight.txt is the same file as --input fight.txt"},
        {{"--record", "hard.txt", "--input", "fight.txt"}, "--record hard.txt is the same file"},
        {{"--dump", "soft.txt", "--input", "fight.txt"}, "--dump soft.txt is the same file"},
        {{"--dump", "fight.rec", "--replay", "fight.rec"},
         "--dump fight.rec is the same file as --replay fight.rec"},
        {{"--dump", "data/settings.json"}, "is the same file as the settings file"},
        {{"--dump", "content/project.json", "--content", "content"},
         "is the same file as the content file"},
        {{"--record", "new.out", "--dump", "./new.out"},
         "--dump ./new.out is the same file as --record new.out"},
        {{"--dump", "d.json", "--dump-at", "1", "--input", "d.1.json"}, ""},
    };
    b.write("d.1.json", script);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        if (c.args.size() > 2 && c.args[2] == "--replay") args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = b.run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("it would be overwritten"), std::string::npos) << r.err;
    }
    EXPECT_EQ(b.read("fight.txt"), script);
    EXPECT_EQ(b.read("d.1.json"), script);
    EXPECT_EQ(b.read("content/project.json"), project);
    EXPECT_EQ(b.read("data/settings.json"), "{}\n");
    EXPECT_FALSE(fs::exists(b.dir() / "new.out"));
    // Devices may take several outputs.
    RunResult devices =
        b.run({"--headless", "--frames", "1", "--record", "/dev/null", "--dump", "/dev/null"});
    EXPECT_EQ(devices.status, 0) << devices.err;
}

}  // namespace
