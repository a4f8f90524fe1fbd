/*
 * A PCG32 generator whose seed is first scrambled by the SplitMix64 mixer. The other draws all go
 * through nextU32, so the same seed and the same order of calls repeat the same results.
 */
#include "engine/core/random.h"

namespace engine {

std::uint64_t Random::mixSeed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31u);
}

void Random::setSeed(std::uint64_t seed) {
    setGeneratorSeed(mixSeed(seed));
    // Set last, because setGeneratorSeed has just stored the mixed value in seed_.
    seed_ = seed;
}

void Random::setGeneratorSeed(std::uint64_t state) {
    seed_ = state;
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (kStream << 1u) | 1u;
    nextU32();
    state_ += state;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r;
    do {
        // For a span of 10 the threshold is 6, leaving 4294967290 accepted values, a multiple of
        // 10. A call may therefore use more than one draw.
        r = nextU32();
    } while (r < threshold);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
}

float Random::value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) {
    float t = value();
    return min + (max - min) * t;
}

}  // namespace engine
