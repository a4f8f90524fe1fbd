#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/GameManager.h"
#include "menus/GameOver.h"
#include "support/scratch_folder.h"
#include "types/register_all.h"

namespace {

// A content folder whose project holds only the given settings (in this
// process's scratch folder: the test's runs once left theirs behind, and
// shared them between processes).
std::filesystem::path ProjectWith(const std::string& name, const std::string& settings) {
    const auto dir = scratchFolder("bossbrawl_store") / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "project.json")
        << R"({"build": ["LOADING"], "layers": ["Default"], "settings": {)" << settings << "}}";
    return dir;
}

// The fight's "more games" button and the game-over screen's store button
// open only the address their setting holds, and only through the checked opener.
TEST(StorePage, ButtonsOpenTheirSettingsAddressOnlyWhenItIsSafe) {
    struct Button {
        const char* what;
        const char* setting;
        std::function<void(engine::SceneObject&)> press;
    };
    const Button buttons[] = {
        {"fight", "moreGamesAddress",
         [](engine::SceneObject& o) { o.addComponent<GameManager>().MoreGame(); }},
        {"game over", "storeAddress",
         [](engine::SceneObject& o) { o.addComponent<GameOver>().MoreGame(); }},
    };
    struct Setting {
        const char* what;
        const char* value;  // nullptr: absent
        // Null means that the address is expected to open; otherwise this is the text the log must
        // contain.
        const char* logged;
    };
    const Setting settings[] = {
        {"https", "https://example.com/page", nullptr},
        {"absent", nullptr, "holds no address: no store page is opened"},
        {"script", "javascript:alert(1)", "refused to open address"},
        {"option", "-oProxyCommand=x", "refused to open address"},
    };
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    // Counts across both loops, so the eight pairs get the folders store_0 to store_7 and no
    // project overwrites another.
    int n = 0;
    for (const auto& b : buttons) {
        for (const auto& s : settings) {
            const std::string where = std::string(b.what) + ", " + s.what;
            // A new world and log for each pair keep earlier openings and messages out of the
            // counts below.
            engine::World world;
            engine::LogCapture log;
            std::string text;
            // Builds one JSON member, the setting's name and its value, both quoted. An absent
            // value leaves the text empty, so the key itself is missing and not merely blank.
            if (s.value) text = "\"" + std::string(b.setting) + "\": \"" + s.value + "\"";
            std::vector<std::string> errors;
            ASSERT_TRUE(world.system<engine::SceneLoader>().openProject(
                ProjectWith(std::to_string(n++), text), errors))
                << where;
            b.press(world.createObject("Screen"));

            const auto& opened = world.app().openedUrls();
            if (s.logged) {
                // Both halves matter: nothing was opened, and the reason was logged once.
                EXPECT_TRUE(opened.empty()) << where;
                EXPECT_EQ(log.count(s.logged), 1) << where;
            } else {
                ASSERT_EQ(opened.size(), 1u) << where;
                EXPECT_EQ(opened[0], s.value) << where;
            }
        }
    }
}

}  // namespace
