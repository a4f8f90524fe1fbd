/*
 * Runs the window backend under SDL's dummy drivers and checks what it does beyond its own
 * picture: passing on an address the game opens, saving a screenshot, and choosing where
 * screenshots go. The two tests that open a window share one shape: build a World, fill a
 * WindowConfig, attach the window, then call run() and check its status. The folder test needs no
 * window and calls the folder and name functions directly against a made-up home.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/sdl/screenshot_folder.h"
#include "backend/sdl/window_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Asks for an address from inside the running game. The test on frame 2 makes it ask once, within
// the 4 frames of the run, so exactly one address is expected.
class OpensTheStore : public engine::Component {
    BB_COMPONENT(OpensTheStore)

protected:
    void onUpdate() override {
        if (time().frameCount() == 2) world().app().openUrl("https://example.com/store");
    }
};

// Store and More games once did nothing in the window: no opener was
// installed outside headless runs.
TEST(WindowHooks, TheWindowOpensAddressesAndRemovesItsOpenerAfterwards) {
    // SDL reads these when it starts, so they are set before the window is made. The dummy drivers
    // need no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world;
    world.createObject("Store").addComponent<OpensTheStore>();
    std::vector<std::string> opened;
    backend::WindowConfig config;
    config.frames = 4;
    config.openUrl = [&](const std::string& url) { opened.push_back(url); };
    backend::WindowBackend window(config);
    window.attach(world);
    ASSERT_EQ(window.run(world), 0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/store"});
    // The window object is still alive here, so it is the end of run(), not the destructor, that
    // must take the opener away. The list staying at 1 shows it.
    world.app().openUrl("https://example.com/later");
    EXPECT_EQ(opened.size(), 1u) << "the window's opener outlived the window";
}

// A screenshot on a full disk once logged its path over a PNG of 0 bytes
// (the old picture gone) and the run ended well. Now the old file stays,
// the reason is logged and --screenshot's run fails.
TEST(WindowHooks, AScreenshotThatCannotBeWrittenIsSaidAndKeepsTheOldFile) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir =
        fs::temp_directory_path() / ("bossbrawl-shot-" + std::to_string(::getpid()));
    // Files left by an earlier run with the same process id would upset the count of directory
    // entries at the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    std::ofstream(shot) << "old picture";
    struct Case {
        fs::path file;
        std::string reason;
    };
    // Two ways for a write to fail: the size limit below stops the file in the folder, while
    // /dev/full refuses the data whatever its size.
    for (const Case& c :
         {Case{shot, "File too large"}, Case{"/dev/full", "No space left on device"}}) {
        engine::World world;
        backend::WindowConfig config;
        config.frames = 3;
        config.screenshotFile = c.file.string();
        config.screenshotAt = 2;
        backend::WindowBackend window(config);
        window.attach(world);
        engine::LogCapture log;
        int status = 0;
        {
            // The limit covers run() alone; the inner block ends it before the checks.
            FileSizeLimit limit(4096);  // a full disk for a picture of the whole window
            status = window.run(world);
        }
        EXPECT_EQ(status, 1) << c.file;
        std::string said;
        for (const auto& l : log.lines()) said += l.text + "\n";
        EXPECT_NE(said.find("screenshot " + c.file.string() + " not saved: cannot write " +
                            c.file.string() + " (" + c.reason + ")"),
                  std::string::npos)
            << said;
        // The colon right after the word marks the success line. The failure line has a space and
        // the path there, so it does not match this search.
        EXPECT_EQ(said.find("screenshot: "), std::string::npos) << "no path of a broken picture";
    }
    std::ifstream in(shot);
    const std::string kept(std::istreambuf_iterator<char>(in), {});
    // Compared inside EXPECT_TRUE so that a failure prints a byte count, not the raw bytes of a
    // picture.
    EXPECT_TRUE(kept == "old picture") << "the old picture, not " << kept.size() << " new bytes";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary left";
    fs::remove_all(dir);
}

// F12 once wrote into whatever folder the game was started from.
TEST(WindowHooks, ScreenshotsGoToThePicturesFolderOrElseTheDataFolder) {
    const fs::path home =
        fs::temp_directory_path() / ("bossbrawl-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Bilder");
    fs::create_directories(home / "abs");
    const fs::path data = home / "data";
    setenv("HOME", home.c_str(), 1);
    // With this set, the user's own settings could be read in place of the ones written under the
    // made-up home.
    unsetenv("XDG_CONFIG_HOME");
    struct Case {
        const char* what;
        std::string dirs;  // user-dirs.dirs, empty: no file
        fs::path expected;
    };
    const Case cases[] = {
        {"the user's pictures folder", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"an absolute pictures folder",
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"" + (home / "abs").string() +
             "\"\n",
         home / "abs"},
        {"a pictures folder that does not exist", "XDG_PICTURES_DIR=\"$HOME/Gone\"\n", data},
        {"a relative pictures folder", "XDG_PICTURES_DIR=\"Bilder\"\n", data},
        {"no user folders file", "", data},
    };
    for (const auto& c : cases) {
        // Each case starts without the file of the one before; the last case, with empty text,
        // relies on this to have none.
        fs::remove(home / ".config/user-dirs.dirs");
        if (!c.dirs.empty()) std::ofstream(home / ".config/user-dirs.dirs") << c.dirs;
        EXPECT_EQ(backend::screenshotFolder(data), c.expected) << c.what;
    }
    fs::remove_all(home);
    const std::string name = backend::screenshotName(240);
    EXPECT_TRUE(name.starts_with("bossbrawl-") && name.ends_with("-frame240.png")) << name;
}

}  // namespace
