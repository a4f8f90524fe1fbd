#include "engine/core/parse_real.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// The browser build reads reals through the C library; every text here must
// read there exactly as from_chars reads it on the desktop: the same value to
// the last bit, the same end, the same error. A difference would make a
// script's times or an SVG's size differ between the builds.
TEST(ParseReal, ReadsAsFromCharsDoes) {
    constexpr std::string_view kTexts[] = {
        "0",
        "-0",
        "2.5",
        ".5",
        "5.",
        "1e3",
        "1E-3",
        "1e",
        "1e+",
        "2.5x",
        "0.1",
        "0.3",
        "3.4028235e38",
        "1e-300",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "inf",
        "-Infinity",
        "nan",
        "nan(12)",
        "nan(",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "e5",
        "0x10",
        "1e400",
        "1e-400",
        "1e-40",
        "2.4703282292062328e-324",
        "6.5",
        "@3",
    };
    for (std::string_view text : kTexts) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        double want = -7, got = -7;
        auto expected = std::from_chars(first, last, want);
        auto actual = engine::parseRealByStrtod(first, last, got);
        EXPECT_EQ(actual.ec, expected.ec) << "'" << text << "'";
        if (expected.ec != std::errc()) continue;
        EXPECT_EQ(actual.ptr - first, expected.ptr - first) << "'" << text << "'";
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << text;
        } else {
            EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "'" << text << "': " << got;
        }
        float wantF = -7, gotF = -7;
        auto expectedF = std::from_chars(first, last, wantF);
        auto actualF = engine::parseRealByStrtod(first, last, gotF);
        EXPECT_EQ(actualF.ec, expectedF.ec) << "'" << text << "' as float";
        if (expectedF.ec == std::errc() && !std::isnan(wantF)) {
            EXPECT_EQ(gotF, wantF) << "'" << text << "' as float";
        }
    }
}

}  // namespace
