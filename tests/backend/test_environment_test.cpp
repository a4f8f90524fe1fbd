// Under ctest every test runs with SDL's dummy video and audio drivers, so
// no test opens a real window or sound card on the machine that runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TestEnvironment, BothDummyDriversReachEveryTest) {
    if (!std::getenv("BOSSBRAWL_UNDER_CTEST")) GTEST_SKIP() << "run outside ctest";
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
        const char* value = std::getenv(name);
        // Only the first of the list once reached the tests.
        EXPECT_EQ(std::string(value ? value : "(unset)"), "dummy") << name;
    }
}

}  // namespace
