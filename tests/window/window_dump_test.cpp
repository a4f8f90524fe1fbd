/*
 * Runs the game binary as a child process for 45 frames and checks which dump files it leaves in a
 * scratch folder. The numbered dumps must parse and carry their own frame number, and the final
 * dump must exist.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// --dump-every and --dump-at once wrote nothing in the window: only the
// headless run looked at them.
TEST(WindowDump, TheWindowWritesTheDumpsAskedForWhileItRuns) {
    const fs::path dir =
        fs::temp_directory_path() / ("bossbrawl-window-dump-" + std::to_string(::getpid()));
    // A failed assertion returns before the clean-up at the end, so a folder from an earlier
    // process with the same id may still be here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dump = dir / "w.json";
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                std::string(BOSSBRAWL_BINARY) +
                                "' --scene 'GAME GRUMBOLT' --data-dir '" + dir.string() +
                                "' --frames 45 --dump-every 20 --dump-at 25 --dump '" +
                                dump.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (dir / "log.txt");
    for (int frame : {20, 25, 40}) {
        const fs::path file = dir / ("w." + std::to_string(frame) + ".json");
        std::ifstream in(file);
        // With exceptions off, a missing or broken file gives a discarded value, and the assertion
        // below can name the file.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << file;
        EXPECT_EQ(json["frame"], frame) << file;
        EXPECT_FALSE(json["objects"].empty()) << file;
    }
    // Frame 30 is neither a multiple of 20 nor the requested 25.
    EXPECT_FALSE(fs::exists(dir / "w.30.json"));
    EXPECT_TRUE(fs::exists(dump)) << "the end's dump";
    fs::remove_all(dir);
}

}  // namespace
