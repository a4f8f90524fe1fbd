/*
 * Runs the game binary through the shell with the display variables removed, then checks its exit
 * status and, where it should refuse, the message in its log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using NoDisplayTest = TempFolderTest;

// With no display the window once ran unseen for ever on SDL's offscreen
// driver; a driver asked for by name (tests, CI) still runs.
TEST_F(NoDisplayTest, TheWindowRefusesToRunUnseenUnlessADriverIsNamed) {
    if (fs::exists("/dev/dri/card0")) GTEST_SKIP() << "a console screen may be there";
    struct Case {
        const char* what;
        const char* driver;  // SDL_VIDEODRIVER, empty: unset
        int status;
    };
    const Case cases[] = {
        {"no display, no driver named", "", 1},
        {"the offscreen driver named", "offscreen", 0},
    };
    // The fixture only names its folder; without it the shell could not open the log file for
    // redirection.
    fs::create_directories(dir);
    for (const auto& c : cases) {
        const fs::path log = dir / "log.txt";
        // Clearing the variables in the child keeps the result independent of the desktop or CI
        // settings the test runs under.
        std::string env =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
        if (*c.driver) env += std::string(" SDL_VIDEODRIVER=") + c.driver;
        const std::string command = env + " '" + BOSSBRAWL_BINARY +
                                    "' --scene 'MAIN MENU' --frames 5 --data-dir '" + dir.string() +
                                    "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The exit status has a meaning only after a normal exit, so this comes first. Each run
        // overwrites the log, so the text belongs to this case.
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.what << "\n" << text;
        if (c.status != 0) {
            EXPECT_NE(text.find("bossbrawl: no display to open a window on"), std::string::npos)
                << c.what << "\n"
                << text;
        }
    }
}

}  // namespace
