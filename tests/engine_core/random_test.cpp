#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(Random, WholeNumbersCoverTheHalfOpenRangeAndNothingElse) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(0, 41);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 40);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 41u) << "both 0 and 40 must be reachable";
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, RealsReachBothEnds) {
    engine::Random r(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU32(), b.nextU32());
    // PCG32's published reference outputs for seed 42, stream 54: a change
    // here would break every recorded replay.
    engine::Random pinned(42);
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(pinned.nextU32(), expected);
}

}  // namespace
