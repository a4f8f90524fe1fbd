// The game under test on another system (the Windows build under Wine, with
// BOSSBRAWL_TEST_GAME set) draws the fight as the built game does: the same
// scripted fight in a real window of each (an X server of their own), a
// screenshot of each at the same frame of one recording, compared in
// outline: the two renderers may differ in edges and text rasterising, but
// a missing layer, a wrong colour order, a stretched or shifted picture or
// a fight in another state differs in many places.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_command.h"

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 32, kRows = 18;
using Outline = std::array<std::array<int, 3>, kColumns * kRows>;

// Mean colour of each cell of a kColumns x kRows grid.
Outline outlineOf(const fs::path& png) {
    Outline cells{};
    SDL_Surface* loaded = IMG_Load(png.c_str());
    EXPECT_NE(loaded, nullptr) << png << ": " << IMG_GetError();
    if (!loaded) return cells;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::array<long, kColumns * kRows> counts{};
    std::array<std::array<long, 3>, kColumns * kRows> sums{};
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const int cell = (y * kRows / s->h) * kColumns + x * kColumns / s->w;
            const std::uint8_t* p = px + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c) sums[cell][c] += p[c];
            ++counts[cell];
        }
    }
    SDL_FreeSurface(s);
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (int c = 0; c < 3; ++c)
            cells[i][c] = counts[i] ? static_cast<int>(sums[i][c] / counts[i]) : 0;
    return cells;
}

int runCommand(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OtherSystemWindow, AFightLooksInOutlineAsOnLinux) {
    const std::string other = gameProgram();
    if (other == BOSSBRAWL_BINARY) GTEST_SKIP() << "BOSSBRAWL_TEST_GAME is not set";
    if (runCommand("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("bossbrawl-other-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "fight.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(
            "@2.0 tap Z\n@2.3 tap M\n@2.6 tap X\n@2.9 tap N\n@3.2 down Space\n@3.5 up Space\n", f);
        std::fclose(f);
    }
    // One recording (fixed frame times) replayed in both windows: the same
    // frame is the same moment of the fight, as the punches land.
    const fs::path recording = dir / "fight.rec";
    ASSERT_EQ(runCommand("'" + std::string(BOSSBRAWL_BINARY) +
                         "' --headless --scene 'GAME GRUMBOLT' --seed 3 --frames 330 --data-dir '" +
                         (dir / "record").string() + "' --input '" + script.string() +
                         "' --record '" + recording.string() + "' > /dev/null"),
              0);
    auto shoot = [&](const std::string& game, const std::string& driver, const std::string& name) {
        const fs::path shot = dir / (name + ".png");
        const std::string command =
            "SDL_VIDEODRIVER=" + driver +
            " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" + game +
            "' --replay '" + recording.string() + "' --data-dir '" + (dir / name).string() +
            "' --screenshot '" + shot.string() + "' --screenshot-at 300 > '" +
            (dir / (name + ".log")).string() + "' 2>&1";
        EXPECT_EQ(runCommand(command), 0) << "see " << (dir / (name + ".log"));
        return shot;
    };
    const Outline linux = outlineOf(shoot(BOSSBRAWL_BINARY, "x11", "linux"));
    const Outline windows = outlineOf(shoot(other, "windows", "windows"));
    // Nothing the outline is too coarse to see went wrong either (the font).
    std::ifstream log(dir / "windows.log");
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    int alike = 0;
    for (std::size_t i = 0; i < linux.size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(linux[i][c] - windows[i][c]));
        if (worst <= 24) ++alike;
    }
    EXPECT_GE(alike, static_cast<int>(linux.size()) * 19 / 20)
        << "of " << linux.size() << " cells; the screenshots are in " << dir;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
