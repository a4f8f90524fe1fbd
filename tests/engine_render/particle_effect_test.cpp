/*
 * Runs particle effects inside a live world and checks emission, motion, variation between
 * particles, hiding, pausing, determinism and storage use. Each test builds a world, sets the
 * effect's fields, calls play() and advances the world in fixed 1/60 s steps, because the
 * particles it reads are spawned while the world steps. burstEffect() serves the tests that need a
 * known number of particles; the others stream at a rate. Lifetimes and step counts are tuned
 * together, so changing one means working out the other again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"

namespace {

using engine::ParticleEffect;

constexpr double kParticleDt = 1.0 / 60.0;

void steps(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.step(kParticleDt);
}

// A one-off burst of `count` particles living `lifetime` seconds.
ParticleEffect& burstEffect(engine::World& world, int count, float lifetime) {
    // With rate 0 the burst is the only source, so the live count stays predictable. The effect is
    // returned before play(), so a test can change more fields first; the reference is good only
    // while the world lives.
    auto& e = world.createObject("Blood").addComponent<ParticleEffect>();
    e.burst = count;
    e.rate = 0;
    e.duration = 0.1f;
    e.lifetime = lifetime;
    return e;
}

TEST(ParticleEffect, StopEndsEmissionButLiveParticlesFinish) {
    engine::World world;
    auto& e = world.createObject("Sparks").addComponent<ParticleEffect>();
    e.rate = 60;
    e.lifetime = 0.49f;  // away from whole frames, so float sums cannot tip it
    e.looping = true;
    EXPECT_FALSE(e.isPlaying());
    e.play();
    steps(world, 30);
    EXPECT_TRUE(e.isPlaying());
    EXPECT_GT(e.particles().size(), 20u);
    e.stop();
    steps(world, 1);
    EXPECT_TRUE(e.isPlaying()) << "live particles keep it playing";
    EXPECT_FALSE(e.isEmitting());
    const auto live = e.particles().size();
    // The newest particle left no later than the last step before stop(). After 1 + 28 steps it is
    // 29/60 = 0.483 s old, still under 0.49 s; one more step makes it 0.5 s and ends the effect.
    steps(world, 28);
    EXPECT_LT(e.particles().size(), live);
    EXPECT_TRUE(e.isPlaying());
    steps(world, 1);
    EXPECT_FALSE(e.isPlaying()) << "the last particle dies at its lifetime";
    EXPECT_TRUE(e.object().activeSelf()) << "only hideWhenFinished hides the object";
}

TEST(ParticleEffect, HideWhenFinishedReturnsThePooledObjectAndItCanPlayAgain) {
    engine::World world;
    auto& e = burstEffect(world, 5, 0.245f);
    e.hideWhenFinished = true;
    e.playOnAwake = true;
    // Five particles rather than ten show that playOnAwake and the explicit play() count as one
    // start.
    e.object().setActive(false);
    e.object().setActive(true);  // a pool shows the effect ...
    e.play();                    // ... and starts it: still one burst
    steps(world, 1);
    EXPECT_EQ(e.particles().size(), 5u);
    // Spawned on the first step, the particles are 14/60 = 0.233 s old after these steps; at 15/60
    // = 0.25 s they are past 0.245 s.
    steps(world, 14);
    EXPECT_TRUE(e.object().activeSelf());
    steps(world, 1);
    EXPECT_FALSE(e.object().activeSelf()) << "a finished effect must free its pool slot";
    EXPECT_FALSE(e.isPlaying());

    e.object().setActive(true);
    steps(world, 1);
    EXPECT_EQ(e.particles().size(), 5u) << "playOnAwake plays again on the next show";
}

TEST(ParticleEffect, PauseFreezesParticlesAndHidingClearsThem) {
    engine::World world;
    auto& e = burstEffect(world, 3, 0.1f);
    e.speed = 100;
    e.play();
    steps(world, 1);
    world.time().setTimeScale(0);
    // The position is sampled after a step at scale 0, so the comparison covers frozen steps only.
    // The 60 steps that follow would otherwise last ten times the 0.1 s lifetime.
    steps(world, 1);
    const glm::vec2 before = e.particles()[0].position;
    steps(world, 60);
    EXPECT_EQ(e.particles().size(), 3u) << "scaled time: a paused fight keeps its blood";
    EXPECT_EQ(e.particles()[0].position, before);
    e.object().setActive(false);
    EXPECT_FALSE(e.isPlaying()) << "a hidden effect must not read as busy forever";
}

TEST(ParticleEffect, ParticlesLeaveFromTheObjectAlongItsTurnedDirection) {
    engine::World world;
    auto& e = burstEffect(world, 1, 1.0f);
    e.spread = 0;
    e.direction = 0;
    e.speed = 60;
    e.object().setPosition({100, 50, 0});
    e.object().setRotation(engine::eulerDegrees(0, 0, 90));
    e.play();
    steps(world, 1);
    // The first step spawns the particle at (100, 50); the second moves it by 60 / 60 = 1 unit to
    // (100, 51), although the object is at the origin by then.
    e.object().setPosition({0, 0, 0});  // particles live in world space
    steps(world, 1);
    const glm::vec2 p = e.particles()[0].position;
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 51, 1e-3) << "+x turned by 90 degrees points up";
}

// A blood spray turned a quarter about y (a side punch) used to fold into
// one narrow blob: its sideways component went into the depth and was lost.
TEST(ParticleEffect, TurnsOutOfTheScreenReadAsMirrorsSeenFromTheFront) {
    struct Case {
        const char* name;
        glm::vec3 euler;  // degrees, as scenes and the boss give them
        glm::vec2 expected;
    };
    // 60 degrees gives (0.5, 0.866): two unequal positive parts, so a sideways mirror, an
    // upside-down mirror and a quarter turn each end in a different vector.
    const float c = std::cos(glm::radians(60.0f)), s = std::sin(glm::radians(60.0f));
    const Case cases[] = {
        {"unturned", {0, 0, 0}, {c, s}},
        {"in-plane quarter", {0, 0, 90}, {-s, c}},
        {"half about y mirrors sideways", {0, 180, 0}, {-c, s}},
        {"half about x mirrors upside down", {180, 0, 0}, {c, -s}},
        {"plus quarter about y mirrors", {0, 90, 0}, {-c, s}},
        {"minus quarter about y keeps", {0, -90, 0}, {c, s}},
        {"side punch with a tilt", {-25, 90, 0}, {-c, s}},
        {"upper punch tipped over", {-170, 0, 0}, {c, -s}},
        {"slight turn about y keeps", {0, 30, 0}, {c, s}},
    };
    for (const Case& k : cases) {
        engine::World world;
        auto& e = burstEffect(world, 1, 1.0f);
        e.spread = 0;
        e.direction = 60;
        e.speed = 100;
        e.object().setRotation(engine::eulerDegrees(k.euler));
        e.play();
        steps(world, 1);
        // Dividing by the speed leaves a unit vector. Merely dropping the depth after the 30
        // degree turn about y would shrink x from 0.5 to 0.433 and fail the length check.
        const glm::vec2 v = e.particles()[0].velocity / 100.0f;
        EXPECT_NEAR(v.x, k.expected.x, 1e-3) << k.name;
        EXPECT_NEAR(v.y, k.expected.y, 1e-3) << k.name;
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-3) << k.name << ": a turned spray keeps its speed";
    }
}

TEST(ParticleEffect, RangesGiveEachParticleItsOwnSpeedSizeLifeAndTurn) {
    engine::World world;
    auto& e = burstEffect(world, 200, 1.0f);
    e.speed = 100;
    e.spread = 0;
    e.startSize = 40;
    e.endSize = 40;
    // Spreads only take away from the base value: 0.5 of speed 100 gives 50 to 100, 0.25 of size
    // 40 gives 30 to 40, 0.4 of lifetime 1 gives 0.6 to 1. The angle range is centred instead, so
    // 90 means -45 to 45.
    e.speedSpread = 0.5f;
    e.sizeSpread = 0.25f;
    e.lifetimeSpread = 0.4f;
    e.angleRange = 90;
    e.play();
    steps(world, 1);
    ASSERT_EQ(e.particles().size(), 200u);
    float slow = 1e9f, fast = 0, small = 1e9f, big = 0, shortest = 1e9f, longest = 0;
    // Angles fall on both sides of zero, so 0 is a valid start for both extremes.
    float leftmost = 0, rightmost = 0;
    for (const auto& p : e.particles()) {
        const float v = glm::length(p.velocity);
        slow = std::min(slow, v), fast = std::max(fast, v);
        small = std::min(small, e.sizeOf(p)), big = std::max(big, e.sizeOf(p));
        shortest = std::min(shortest, p.lifetime), longest = std::max(longest, p.lifetime);
        leftmost = std::min(leftmost, p.angle), rightmost = std::max(rightmost, p.angle);
    }
    // Each range is used, and none is left.
    EXPECT_GE(slow, 50 - 1e-3f);
    EXPECT_LT(slow, 60);
    EXPECT_GT(fast, 90);
    EXPECT_LE(fast, 100 + 1e-3f);
    EXPECT_GE(small, 30 - 1e-3f);
    EXPECT_LT(small, 32);
    EXPECT_GT(big, 38);
    EXPECT_GE(shortest, 0.6f - 1e-4f);
    EXPECT_LT(shortest, 0.65f);
    EXPECT_LE(longest, 1.0f);
    EXPECT_GE(leftmost, -45);
    EXPECT_LT(leftmost, -40);
    EXPECT_LE(rightmost, 45);
    EXPECT_GT(rightmost, 40);

    // A particle dies at its own lifetime, the short ones first.
    const auto all = e.particles().size();
    steps(world, 42);  // 0.72 s
    EXPECT_LT(e.particles().size(), all);
    EXPECT_GT(e.particles().size(), 0u);
    for (const auto& p : e.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST(ParticleEffect, SimulationIsDeterministicAndLeavesTheSharedGeneratorAlone) {
    auto run = [](int seed) {
        engine::World world;
        world.random().setSeed(7);
        auto& e = burstEffect(world, 20, 1.0f);
        e.seed = seed;
        e.play();
        steps(world, 10);
        std::vector<glm::vec2> out;
        for (const auto& p : e.particles()) out.push_back(p.position);
        return std::make_pair(out, world.random().nextU32());
    };
    const auto [a, drawA] = run(3);
    const auto [b, drawB] = run(3);
    const auto [c, drawC] = run(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the seed must matter";
    // An unused generator with the same seed gives its first number; a single draw by the effect
    // would have moved drawA on to a later one.
    engine::Random fresh(7);
    EXPECT_EQ(drawA, fresh.nextU32()) << "effects must not change the fight's draws";
}

TEST(ParticleEffect, SteadyStreamDoesNotGrowItsStorage) {
    engine::World world;
    auto& e = world.createObject("Smoke").addComponent<ParticleEffect>();
    e.looping = true;
    e.duration = 0.5f;
    e.burst = 10;
    e.rate = 120;
    e.lifetime = 0.7f;
    e.play();
    steps(world, 5);
    // Taken after a few steps, so storage set up at the start does not count as growth.
    const auto* storage = e.particles().data();
    const auto capacity = e.particles().capacity();
    steps(world, 600);
    EXPECT_EQ(e.particles().data(), storage) << "storage reallocated while playing";
    EXPECT_EQ(e.particles().capacity(), capacity);
    // The rate alone keeps about 120 * 0.7 = 84 particles alive, so a full stream stays above 80.
    EXPECT_GT(e.particles().size(), 80u) << "a cap that starves the stream is no answer";
}

}  // namespace
