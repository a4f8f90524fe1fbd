#include <gtest/gtest.h>

#include <set>
#include <vector>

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
    EXPECT_EQ(a.seed(), 42u) << "recordings store the seed as given";
    // PCG32's published reference outputs for seed 42, stream 54, and
    // SplitMix64's for 0: a change here would break every recorded replay.
    engine::Random pinned;
    pinned.setGeneratorSeed(42);
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(pinned.nextU32(), expected);
    EXPECT_EQ(engine::Random::mixSeed(0), 0xe220a8397b1dcdafULL);
}

// Bulk runs use seeds 1, 2, 3 ...: the k-th draws of neighbouring seeds must
// look independent. Unmixed, PCG32 starts those seeds on evenly spaced states
// and the pairs (draw of seed s, draw of seed s+1) crowd into a few cells.
TEST(Random, ConsecutiveSeedsDrawIndependently) {
    constexpr int kSeeds = 20000, kCells = 16;
    for (int draw = 0; draw < 6; ++draw) {
        std::vector<int> cell;
        for (int s = 1; s <= kSeeds + 1; ++s) {
            engine::Random r(static_cast<std::uint64_t>(s));
            for (int k = 0; k < draw; ++k) r.nextU32();
            cell.push_back(static_cast<int>(r.nextU32() >> 28u));
        }
        std::vector<int> pairs(kCells * kCells);
        for (int s = 0; s < kSeeds; ++s) ++pairs[cell[s] * kCells + cell[s + 1]];
        const double expected = double(kSeeds) / (kCells * kCells);
        double chi2 = 0;
        for (int n : pairs) chi2 += (n - expected) * (n - expected) / expected;
        // 255 degrees of freedom: mean 255, sd 22.6; 360 is beyond 4.5 sd.
        EXPECT_LT(chi2, 360.0) << "draw " << draw;
    }
}

}  // namespace
