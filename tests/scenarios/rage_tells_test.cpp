// On the real content every rage attack is announced by the wind-up pose of
// its own kind, so a player can learn which answer comes next: the pose
// shown just before a pool hands out its attack is that pool's pose.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "boss/BossAttacksManager.h"
#include "boss/BossBehaviour.h"
#include "boss/BossWindUp.h"
#include "boss/PhotoAttackManager.h"
#include "boss/ShootManager.h"
#include "boss/TNT_Manager.h"
#include "engine/animation/animator.h"
#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "types/register_all.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kArmsLayer = 1;

std::string contentDir() {
    return (std::filesystem::path(BOSSBRAWL_TEST_DATA).parent_path().parent_path().parent_path() /
            "content")
        .string();
}

int Busy(const std::vector<engine::Ref<engine::SceneObject>>& pool) {
    int n = 0;
    for (const auto& o : pool)
        if (o && o->activeSelf()) ++n;
    return n;
}

struct Kind {
    const char* pose;
    int busy = 0;
};

void CheckRage(const std::string& scene) {
    engine::World world;
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.openProject(contentDir(), errors)) << contentDir();
    ASSERT_TRUE(loader.loadScene(scene));
    world.random().setSeed(1);
    std::string why;
    for (int i = 0; i < 130; ++i) world.step(kDt);
    ASSERT_TRUE(engine::setField(world, "Player#Health.health", 100000, why)) << why;
    ASSERT_EQ(world.components<BossBehaviour>().size(), 1u);
    BossBehaviour& boss = *world.components<BossBehaviour>()[0];
    BossWindUp& windUp = *world.components<BossWindUp>()[0];
    ASSERT_TRUE(windUp.animator);
    BossAttacksManager& punches = *world.components<BossAttacksManager>()[0];
    ShootManager& shots = *world.components<ShootManager>()[0];
    PhotoAttackManager& photos = *world.components<PhotoAttackManager>()[0];
    TNT_Manager& tnt = *world.components<TNT_Manager>()[0];
    auto busy = [&] {
        return std::vector<int>{Busy(punches.punch_left_list) + Busy(punches.punch_right_list),
                                Busy(shots.impact_list), Busy(photos.photos_list),
                                Busy(tnt.tnt_list), Busy(punches.punch_heavy_list)};
    };
    const char* poses[] = {"Arms.RageWindUp_Punch", "Arms.RageWindUp_Shot", "Arms.RageWindUp_Photo",
                           "Arms.RageWindUp_TNT", "Arms.RageWindUp_Break"};
    double shownAt = 0;  // seconds: the last rage wind-up
    bool heavySeen = false;

    boss.StartRage();
    ASSERT_EQ(boss.bossState, BossState::Rage);
    int windUps = windUp.windUps;
    int pose = 0;  // hash of the last rage wind-up shown; 0: none pending
    std::vector<int> was = busy();
    int matched = 0;
    std::set<int> kinds;
    for (int f = 0; f < 30 * 60 && boss.bossState == BossState::Rage; ++f) {
        world.step(kDt);
        if (windUp.windUps != windUps) {
            windUps = windUp.windUps;
            pose = windUp.animator->currentStateHash(kArmsLayer);
            shownAt = world.time().time();
        }
        const std::vector<int> now = busy();
        for (std::size_t k = 0; k < now.size(); ++k) {
            if (now[k] <= was[k]) continue;
            SCOPED_TRACE(poses[k]);
            ASSERT_NE(pose, 0) << "a rage attack with no wind-up before it";
            EXPECT_EQ(pose, engine::animHash(poses[k])) << "the wind-up of another kind";
            if (k == 4) {
                heavySeen = true;
                // Thrown 0.1 s before it lands: the wind-up leads its landing by 0.7 s or more,
                // time to let a held guard go and raise it again.
                EXPECT_GE(world.time().time() - shownAt, 0.6 - kDt / 2) << "a short heavy wind-up";
            }
            pose = 0;
            ++matched;
            kinds.insert(static_cast<int>(k));
        }
        was = now;
    }
    EXPECT_GE(matched, 6);
    EXPECT_GE(kinds.size(), 3u) << "the rage's mix holds three kinds or more";
    EXPECT_TRUE(heavySeen) << "a rage with no guard break";
}

TEST(RageTells, EachRageAttackIsWoundUpWithThePoseOfItsKind) {
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    for (const char* scene : {"GAME GRUMBOLT", "GAME FLAMBINI", "GAME KALDERA"}) {
        SCOPED_TRACE(scene);
        CheckRage(scene);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
