/*
 * Checks what the window backend connects to the outside: the opener for web addresses, and the
 * folder and file name for screenshots. The first test runs a real window loop on SDL's dummy
 * drivers, while the second calls the folder lookup directly against a made-up home folder.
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
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

// Asks for the address in frame 2 only, so a run of 4 frames must record exactly one call.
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
    // SDL reads these when it starts its video and audio, so they must be set before the window
    // runs.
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
    // The window object is still in scope here, so the opener has to be gone once run() returns,
    // not only after destruction.
    world.app().openUrl("https://example.com/later");
    EXPECT_EQ(opened.size(), 1u) << "the window's opener outlived the window";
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
    // If set, this variable would take the place of $HOME/.config, and the files written below
    // would not be the ones looked up.
    unsetenv("XDG_CONFIG_HOME");
    struct Case {
        const char* what;
        std::string dirs;  // user-dirs.dirs, empty: no file
        fs::path expected;
    };
    // The relative case names a folder that does exist under home, so it is the missing absolute
    // path that leads to the data folder. That folder is never created here: the fallback is
    // expected even when it doesn't exist.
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
        // Clears the previous case's file, or the last case would still find one. The temporary
        // stream below closes at the end of its statement, so the text is on disk before the
        // lookup.
        fs::remove(home / ".config/user-dirs.dirs");
        if (!c.dirs.empty()) std::ofstream(home / ".config/user-dirs.dirs") << c.dirs;
        EXPECT_EQ(backend::screenshotFolder(data), c.expected) << c.what;
    }
    fs::remove_all(home);
    const std::string name = backend::screenshotName(240);
    EXPECT_TRUE(name.starts_with("bossbrawl-") && name.ends_with("-frame240.png")) << name;
}

}  // namespace
