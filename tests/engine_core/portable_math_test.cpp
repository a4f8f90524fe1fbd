#include "engine/core/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/math.h"

namespace {

namespace pm = engine::portable;

// Within `ulps` units in the last place of the C library's result (which is
// within one of the true value): the portable functions may differ from it
// in the last bits, never by more.
void expectNear(double got, double want, double ulps, const std::string& what) {
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << what;
        return;
    }
    if (std::isinf(want) || want == 0.0) {
        EXPECT_EQ(got, want) << what;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << what << " (sign of zero)";
        return;
    }
    const double unit = std::nextafter(std::fabs(want), INFINITY) - std::fabs(want);
    EXPECT_LE(std::fabs(got - want), ulps * unit) << what << ": " << got << " vs " << want;
}

TEST(PortableMathTest, SweepsAgreeWithTheCLibraryToItsLastBits) {
    // A wrong quadrant, a lost reduction constant or a short series shows as
    // an error of many units somewhere along these sweeps.
    for (int i = -20000; i <= 20000; ++i) {
        const double x = i * 0.00731;  // about +-146 radians, off the multiples of pi
        const std::string at = "x=" + std::to_string(x);
        expectNear(pm::sin(x), std::sin(x), 4, "sin " + at);
        expectNear(pm::cos(x), std::cos(x), 4, "cos " + at);
        expectNear(pm::exp(x * 0.3), std::exp(x * 0.3), 4, "exp " + at);
        const double y = 0.37 + i * 0.0017;
        expectNear(pm::atan2(y, x), std::atan2(y, x), 4, "atan2 y=" + std::to_string(y) + " " + at);
        if (x > 0) {
            expectNear(pm::log(x), std::log(x), 4, "log " + at);
            expectNear(pm::pow(x, 1.7), std::pow(x, 1.7), 64, "pow " + at);
        }
        const double s = i / 20000.0;
        expectNear(pm::asin(s), std::asin(s), 4, "asin " + at);
    }
    for (double big : {1e3, 12345.678, 1e5, 987654.321})
        expectNear(pm::sin(big), std::sin(big), 16, "sin of a large angle " + std::to_string(big));
}

TEST(PortableMathTest, SpecialValuesFollowTheCLibrary) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double got, want;
    };
    const Case cases[] = {
        {"sin(-0)", pm::sin(-0.0), -0.0},
        {"sin(inf)", pm::sin(inf), nan},
        {"cos(nan)", pm::cos(nan), nan},
        {"atan2(0, -1)", pm::atan2(0.0, -1.0), std::atan2(0.0, -1.0)},
        {"atan2(-0, -1)", pm::atan2(-0.0, -1.0), std::atan2(-0.0, -1.0)},
        {"atan2(-0, 1)", pm::atan2(-0.0, 1.0), -0.0},
        {"atan2(1, 0)", pm::atan2(1.0, 0.0), std::atan2(1.0, 0.0)},
        {"atan2(-1, -0)", pm::atan2(-1.0, -0.0), std::atan2(-1.0, -0.0)},
        {"atan2(inf, -inf)", pm::atan2(inf, -inf), std::atan2(inf, -inf)},
        {"atan2(1, -inf)", pm::atan2(1.0, -inf), std::atan2(1.0, -inf)},
        {"exp(-inf)", pm::exp(-inf), 0.0},
        {"exp(1000)", pm::exp(1000.0), inf},
        {"exp(-1000)", pm::exp(-1000.0), 0.0},
        {"log(0)", pm::log(0.0), -inf},
        {"log(-1)", pm::log(-1.0), nan},
        {"pow(2, 10)", pm::pow(2.0, 10.0), 1024.0},
        {"pow(-2, 3)", pm::pow(-2.0, 3.0), -8.0},
        {"pow(-2, 0.5)", pm::pow(-2.0, 0.5), nan},
        {"pow(0, -1)", pm::pow(0.0, -1.0), inf},
        {"pow(-0, 3)", pm::pow(-0.0, 3.0), -0.0},
        {"pow(nan, 0)", pm::pow(nan, 0.0), 1.0},
        {"pow(0.5, inf)", pm::pow(0.5, inf), 0.0},
        {"pow(-1, inf)", pm::pow(-1.0, inf), 1.0},
        {"asin(1.5)", pm::asin(1.5), nan},
    };
    for (const Case& c : cases) expectNear(c.got, c.want, 1, c.what);
}

TEST(PortableMathTest, RotationsMatchGlms) {
    // The dump and the Euler conversions went through glm before; a swapped
    // axis or a wrong sign would move every rotated object.
    for (float deg = -720.0f; deg <= 720.0f; deg += 7.3f) {
        const float rad = glm::radians(deg);
        for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
            const glm::quat got = pm::angleAxis(rad, axis);
            const glm::quat want = glm::angleAxis(rad, axis);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << deg;
        }
        const glm::quat q = engine::eulerDegrees(deg * 0.25f, deg, deg * 0.5f + 10.0f);
        const glm::vec3 got = pm::eulerAngles(q), want = glm::eulerAngles(q);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << deg;
        // And back: the Euler angles of a rotation give that rotation again.
        const glm::quat again = engine::eulerDegrees(engine::toEulerDegrees(q));
        EXPECT_NEAR(std::fabs(glm::dot(again, q)), 1.0f, 1e-5f) << deg;
    }
}

}  // namespace
