#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Distinct colours (quantised to 5 bits a channel) in a rectangle given as
// fractions of the picture.
std::size_t distinctColours(SDL_Surface* s, float x0, float y0, float x1, float y1) {
    std::set<std::uint32_t> colours;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = static_cast<int>(y0 * s->h); y < static_cast<int>(y1 * s->h); y += 2) {
        for (int x = static_cast<int>(x0 * s->w); x < static_cast<int>(x1 * s->w); x += 2) {
            std::uint8_t* p = px + y * s->pitch + x * 4;
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    }
    return colours.size();
}

int runCommand(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The real window (an X server of its own under xvfb-run), a scripted
// fight for a few seconds, and a look at the screenshot: the fight must be
// on screen, not a blank or a single-colour window.
TEST(Window, AScriptedFightShowsTheBossAndTheBars) {
    if (runCommand("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("bossbrawl-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "fight.png";
    fs::path script = dir / "fight.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("@2.0 tap Z\n@2.3 tap M\n@2.6 tap X\n@2.9 tap N\n@3.2 down Space\n@3.5 up Space\n", f);
        std::fclose(f);
    }
    std::string command = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" +
                          std::string(BOSSBRAWL_BINARY) + "' --scene 'GAME GRUMBOLT' --data-dir '" +
                          dir.string() + "' --input '" + script.string() + "' --frames 400 --screenshot '" +
                          shot.string() + "' --screenshot-at 240 > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(runCommand(command), 0) << "see " << (dir / "log.txt");
    ASSERT_TRUE(fs::exists(shot));

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->w, 640);
    // The boss stands in the middle; the health and rage bars run along the top.
    EXPECT_GT(distinctColours(s, 0.35f, 0.2f, 0.65f, 0.7f), 40u) << "the boss area looks blank";
    EXPECT_GT(distinctColours(s, 0.0f, 0.0f, 1.0f, 0.12f), 12u) << "the bar area looks blank";
    EXPECT_GT(distinctColours(s, 0.0f, 0.0f, 1.0f, 1.0f), 200u) << "the picture is nearly one colour";
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}

}  // namespace
