// Every boss attack on the real content is announced by a wind-up at least
// 0.3 s before it lands, so a player can block by reacting to it. Measured
// over many seeds with a fighter who never fights back (so the boss attacks
// for as long as it likes) against a boss whose rage is nearly full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "boss/BossBehaviour.h"
#include "boss/BossWindUp.h"
#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fighter/Health.h"
#include "types/register_all.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

std::string contentDir() {
    return (std::filesystem::path(BOSSBRAWL_TEST_DATA).parent_path().parent_path().parent_path() /
            "content")
        .string();
}

struct Leads {
    int attacks = 0;        // blows the fighter took
    int rageAttacks = 0;    // of which while the boss raged
    int unwarned = 0;       // blows with no wind-up in the second before
    double shortest = 1e9;  // seconds from the wind-up to the blow
    double longest = 0;
    double sum = 0;
};

void measure(int seed, double seconds, Leads& out) {
    engine::World world;
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.openProject(contentDir(), errors)) << contentDir();
    ASSERT_TRUE(loader.loadScene("GAME GRUMBOLT"));
    world.random().setSeed(static_cast<std::uint64_t>(seed));
    world.step(kDt);
    std::string why;
    ASSERT_TRUE(engine::setField(world, "Player#Health.health", 100000, why)) << why;
    // The first blow the boss lands fills his rage meter: every run has a rage.
    ASSERT_TRUE(engine::setField(world, "Boss#BossBehaviour.currentRageValue", 99.5, why)) << why;
    const auto& windUps = world.components<BossWindUp>();
    const auto& bosses = world.components<BossBehaviour>();
    const auto& healths = world.components<Health>();
    ASSERT_EQ(windUps.size(), 1u);
    ASSERT_EQ(bosses.size(), 1u);
    Health* fighter = nullptr;
    for (Health* h : healths)
        if (h->object().name() == "Player") fighter = h;
    ASSERT_NE(fighter, nullptr);

    int lastCount = windUps[0]->windUps;
    double lastWindUp = -1e9;
    float lastHealth = fighter->health;
    const int frames = static_cast<int>(seconds / kDt);
    for (int f = 1; f <= frames; ++f) {
        world.step(kDt);
        const double now = f * kDt;
        if (windUps[0]->windUps != lastCount) {
            lastCount = windUps[0]->windUps;
            lastWindUp = now;
        }
        if (fighter->health < lastHealth) {
            const double lead = now - lastWindUp;
            ++out.attacks;
            if (bosses[0]->bossState == BossState::Rage) ++out.rageAttacks;
            if (lead > 1.0) {
                ++out.unwarned;
            } else {
                out.shortest = std::min(out.shortest, lead);
                out.longest = std::max(out.longest, lead);
                out.sum += lead;
            }
        }
        lastHealth = fighter->health;
    }
}

TEST(AttackWarning, EveryBossAttackIsWoundUpAtLeastAThirdOfASecondBeforeItLands) {
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    Leads leads;
    constexpr int kSeeds = 40;
    constexpr double kSeconds = 40;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        measure(seed, kSeconds, leads);
        if (HasFatalFailure()) return;
    }
    const int warned = leads.attacks - leads.unwarned;
    std::printf(
        "boss attacks over %d seeds x %.0f s: %d (%d in rage), unwarned %d; lead from "
        "wind-up to blow: shortest %.3f s, mean %.3f s, longest %.3f s\n",
        kSeeds, kSeconds, leads.attacks, leads.rageAttacks, leads.unwarned, leads.shortest,
        warned ? leads.sum / warned : 0.0, leads.longest);
    ASSERT_GT(leads.attacks, 500) << "the passive fight must give the boss room to attack";
    EXPECT_GT(leads.rageAttacks, 20) << "the rage's attacks must be measured too";
    EXPECT_EQ(leads.unwarned, 0) << "a blow came with no wind-up before it";
    EXPECT_GE(leads.shortest, 0.3 - 1e-9) << "a wind-up too late to react to";
}

}  // namespace
