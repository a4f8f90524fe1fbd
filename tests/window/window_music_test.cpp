/*
 * Starts the built game as a separate process, straight in a fight scene, and reads the state it
 * dumps at frame 1 to see that the music source has its clip and is playing.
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

// The window's sound device comes after the start scene has loaded: a fight
// started straight from the command line once played without its music.
TEST(WindowMusic, AFightStartedStraightPlaysItsMusicFromTheFirstFrame) {
    const fs::path dir =
        fs::temp_directory_path() / ("bossbrawl-window-music-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The single quotes keep the scene name, which has a space, and the paths as single arguments
    // to the shell.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                std::string(BOSSBRAWL_BINARY) +
                                "' --scene 'GAME GRUMBOLT' --data-dir '" + dir.string() +
                                "' --frames 2 --dump-at 1 --dump '" + (dir / "w.json").string() +
                                "' > '" + (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // A failure here leaves the test before the folder is removed, so the log it names can still
    // be read.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (dir / "log.txt");
    // The dump asked for as w.json is read as w.1.json, with the frame number before the
    // extension.
    std::ifstream in(dir / "w.1.json");
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    const auto& music = dump["objects"]["SFX Manager/Music"]["components"]["AudioSource"];
    EXPECT_EQ(music["clip"], "sounds/music_fight.wav");
    EXPECT_EQ(music["playing"], true) << "the fight's music is silent in the window";
    fs::remove_all(dir);
}

}  // namespace
