#pragma once

#include <cstdint>

namespace engine {

// The game's one shared generator: PCG32 (XSH RR), so a seed gives the same
// sequence on every platform and standard library. The seed is mixed
// (SplitMix64) before it reaches the generator: PCG32 seeded with 1, 2, 3 ...
// directly starts from evenly spaced states, and runs over consecutive seeds
// then draw alike.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // The generator's own seeding, without the mix: PCG32's reference
    // sequences start this way.
    void setGeneratorSeed(std::uint64_t state);
    // SplitMix64's finaliser: what setSeed hands the generator.
    static std::uint64_t mixSeed(std::uint64_t seed);

    std::uint32_t nextU32();
    // A whole number from [minInclusive, maxExclusive); minInclusive when the
    // range is empty.
    int range(int minInclusive, int maxExclusive);
    // A real from [min, max], both ends possible.
    float range(float min, float max);
    // A real from [0, 1], both ends possible.
    float value();

private:
    // The stream of the reference PCG32 test vectors, so our outputs can be checked against them.
    static constexpr std::uint64_t kStream = 54;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
    std::uint64_t seed_ = 1;
};

}  // namespace engine
