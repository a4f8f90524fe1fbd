/*
 * Runs the engine's content check over the game's source content with all types registered,
 * listing every error in the failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_check.h"
#include "types/register_all.h"

namespace {

TEST(ContentCheck, GameContentLoadsWithoutErrors) {
    registerAllTypes();
    auto errors = engine::checkContent(BOSSBRAWL_SOURCE_CONTENT, engine::animatorContractChecker());
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    EXPECT_TRUE(errors.empty()) << all;
}

}  // namespace
