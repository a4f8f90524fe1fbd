// Each scene of the build list starts on its own in the game under test (the
// Windows build under Wine too, with BOSSBRAWL_TEST_GAME) and plays a few
// seconds with no error: the scenario tests walk most of them through the
// game's flow, this one reaches the rest.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight_run.h"

namespace {

TEST(EveryScene, EachBuildListSceneStartsAndPlaysWithoutAnError) {
    std::ifstream in(std::string(BOSSBRAWL_SOURCE_CONTENT) + "/project.json");
    const auto project = nlohmann::json::parse(in);
    ASSERT_GE(project["build"].size(), 10u);
    for (const auto& scene : project["build"]) {
        const std::string name = scene.get<std::string>();
        SCOPED_TRACE(name);
        clearRunData();
        FightRun r = runFight({"--scene", name, "--seconds", "4"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> errors = r.errors();
        // A later might level started on its own plays the first level's
        // setup (the level select picks the level in the game) and says so.
        if (name.starts_with("MIGHT ") && name != "MIGHT PLANK")
            std::erase_if(errors, [](const std::string& line) {
                return line.find("has no object in brokenObjects") != std::string::npos;
            });
        EXPECT_TRUE(errors.empty()) << joined(errors);
        ASSERT_FALSE(r.scenes().empty()) << r.out;
        EXPECT_EQ(r.scenes()[0].scene, name);
        EXPECT_TRUE(r.dump.is_object()) << "no end dump";
    }
}

}  // namespace
