// The game installed into a fresh prefix, as `cmake --install` and the Debian
// package lay it out, runs a whole fight from its own copy of the content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fight_run.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = scratchFolder("bossbrawl_install") / "prefix";

void installInto(const fs::path& prefix) {
    fs::remove_all(prefix);
    const std::string command = quote(BOSSBRAWL_CMAKE) + " --install " +
                                quote(BOSSBRAWL_BUILD_DIR) + " --prefix " + quote(prefix.string()) +
                                " > " + quote((prefix.parent_path() / "install.log").string()) +
                                " 2>&1";
    fs::create_directories(prefix.parent_path());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(Install, TheInstalledGamePlaysAFightFromItsOwnContent) {
    installInto(kPrefix);
    for (const char* file :
         {"bin/bossbrawl", "share/bossbrawl/content/project.json",
          "share/applications/bossbrawl.desktop", "share/icons/hicolor/scalable/apps/bossbrawl.svg",
          "share/icons/hicolor/48x48/apps/bossbrawl.png"})
        EXPECT_TRUE(fs::exists(kPrefix / file)) << file << " is not installed";

    const std::string installed = (kPrefix / "bin/bossbrawl").string();
    const std::vector<std::string> idleFight = {"--scene", "GAME GRUMBOLT", "--seed",
                                                "1",       "--seconds",     "150"};
    FightRun r = runFight(idleFight, "", installed);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.out;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"GAME GRUMBOLT", "LOADING", "GAME OVER"}))
        << r.out;

    // Without its installed game-over scene the same fight cannot end there: the
    // run above read the installed copy, not the source tree it was built from.
    fs::remove(kPrefix / "share/bossbrawl/content/scenes/GAME OVER.json");
    FightRun broken = runFight(idleFight, "", installed);
    EXPECT_EQ(broken.dump.value("scene", ""), "LOADING") << broken.out;
    EXPECT_FALSE(broken.errors().empty()) << "a missing scene is reported";
}

}  // namespace
