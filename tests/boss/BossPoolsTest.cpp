/*
 * Requests punches, impacts, TNT and photos from the boss's pools, steps the simulated clock and
 * checks which objects are switched on and when the fighter loses health. A pooled object is free
 * while it is inactive: a request activates one, a timed routine moves it and deals the damage,
 * and the same routine hides it again. When none is free the pool adds a copy and raises its size
 * field to match. Sizes and templates have to be set before the first frame, because that is when
 * a pool is filled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "boss/PhotoAttackManager.h"
#include "boss/ShootManager.h"
#include "boss/TNT_Manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/random.h"
#include "support/case_printer.h"
#include "support/fight_world.h"

namespace {

using Pool = std::vector<engine::Ref<engine::SceneObject>>;

// Left inactive so that the template itself is never in sight; the pools work with copies, named
// after it with "(copy)" added.
engine::SceneObject& Template(FightWorld& f, const std::string& name) {
    engine::SceneObject& t = f.world.createObject(name);
    t.setActive(false);
    return t;
}

// The three kinds of pool that hand out a plain object: a pool, its size
// field and its request.
struct PoolKind {
    // The functions hide the differences between the managers, so one test body can run against
    // each pool. The list and size come back as references and show the current state after every
    // request.
    const char* name;
    std::function<void(FightWorld&, int size)> make;  // before the first frame
    std::function<Pool&()> list;
    std::function<int&()> size;
    std::function<void(glm::vec3)> request;
    float fullScale;  // 0: not a popping attack
};

// The lambdas hold a reference to the world and raw pointers to components inside it, so the
// result must not outlive the world. The order is relied on: the TNT tests pick entry 2.
std::vector<PoolKind> Kinds(FightWorld& f) {
    auto* shoot = &f.world.createObject("Shoot").addComponent<ShootManager>();
    auto* tnt = &f.world.createObject("Tnt").addComponent<TNT_Manager>();
    return {
        {"left punch", [](FightWorld& w, int n) { w.attacks->maxPunchLeft = n; },
         [&f]() -> Pool& { return f.attacks->punch_left_list; },
         [&f]() -> int& { return f.attacks->maxPunchLeft; },
         [&f](glm::vec3 p) { f.attacks->RequestPunchLeft(p, f.fighter, 4); }, 12},
        {"impact",
         [shoot](FightWorld& w, int n) {
             shoot->impactObject = &Template(w, "Impact");
             shoot->instanceParent = &w.world.createObject("Impacts");
             shoot->maxImpactObjects = n;
         },
         [shoot]() -> Pool& { return shoot->impact_list; },
         [shoot]() -> int& { return shoot->maxImpactObjects; },
         [shoot, &f](glm::vec3 p) { shoot->RequestImpactObject(p, f.fighter, 4); }, 25},
        {"tnt",
         [tnt](FightWorld& w, int n) {
             tnt->tnt = &Template(w, "TNT");
             tnt->tntParent = &w.world.createObject("TNTs");
             tnt->respawn_point = &w.world.createObject("Respawn");
             // A place unlike any point the tests pass in, so a TNT that appears here can only
             // have taken it from the spawn point.
             tnt->respawn_point->setPosition({700, -50, 0});
             tnt->maxTntLeft = n;
         },
         [tnt]() -> Pool& { return tnt->tnt_list; }, [tnt]() -> int& { return tnt->maxTntLeft; },
         [tnt, &f](glm::vec3 p) { tnt->RequestTNT(p, f.fighter, 4); }, 0},
    };
}

TEST(BossPools, EmptyPoolGrowsOnRequestAndBusyObjectsAreNotShared) {
    FightWorld f{BossActs()};
    for (auto& k : Kinds(f)) {
        SCOPED_TRACE(k.name);
        k.make(f, 0);
        f.Step();
        EXPECT_TRUE(k.list().empty());
        k.request({0, 0, 0});
        ASSERT_EQ(k.list().size(), 1u);
        EXPECT_EQ(k.size(), 1);
        EXPECT_TRUE(k.list()[0]->activeSelf());
        // One second outlasts each routine; the slowest, the TNT, is gone after about half a
        // second.
        f.StepSeconds(1);
        EXPECT_FALSE(k.list()[0]->activeSelf()) << "the play routine frees it";

        // One free object, two requests in one frame: the second grows.
        k.request({0, 0, 0});
        // No frame passes between the two requests. The first must mark its object busy at once,
        // or both would be given the same one.
        k.request({0, 0, 0});
        EXPECT_EQ(k.list().size(), 2u);
        EXPECT_EQ(k.size(), 2);
        EXPECT_TRUE(k.list()[0]->activeSelf());
        EXPECT_TRUE(k.list()[1]->activeSelf());
        f.StepSeconds(1);
    }
}

TEST(BossPools, PopAttacksGrowBesideTheirSpawnPointHitOnceAndHide) {
    FightWorld f{BossActs()};
    for (auto& k : Kinds(f)) {
        // The TNT neither grows from its request point nor has a full scale, so it has tests of
        // its own.
        if (k.fullScale == 0) continue;
        SCOPED_TRACE(k.name);
        k.make(f, 1);
        f.Step();
        const float before = f.fighterHealth->health;
        const glm::vec3 origin(100, 200, 0);
        k.request(origin);
        engine::SceneObject& o = *k.list()[0];
        // The attack appears beside the point it was given, 10 to 50 units to the right and up to
        // 20 up or down, in whole numbers.
        const glm::vec3 offset = o.position() - origin;
        EXPECT_GE(offset.x, 10);
        EXPECT_LE(offset.x, 50);
        EXPECT_GE(offset.y, -20);
        EXPECT_LE(offset.y, 20);
        EXPECT_EQ(offset, glm::round(offset)) << "whole-number offsets";
        // Three frames are 0.05 s, in the middle of the growth. At 0.15 s the object has its full
        // scale and has hit, and at 0.3 s it is hidden again.
        f.Step(3);
        EXPECT_GT(o.localScale().x, 0);
        EXPECT_LT(o.localScale().x, k.fullScale);
        EXPECT_EQ(f.fighterHealth->health, before) << "no hit while growing";
        f.StepSeconds(0.1);
        EXPECT_EQ(o.localScale(), glm::vec3(k.fullScale));
        EXPECT_FLOAT_EQ(f.fighterHealth->health, before - 4);
        EXPECT_TRUE(o.activeSelf());
        f.StepSeconds(0.15);
        EXPECT_FALSE(o.activeSelf());
        EXPECT_FLOAT_EQ(f.fighterHealth->health, before - 4) << "one hit per attack";
    }
}

TEST(BossPools, StopAllHidesAGrowingPunchAndItNeverHurts) {
    FightWorld f{BossActs()};
    f.Step();
    const float before = f.fighterHealth->health;
    f.attacks->RequestPunchLeft({0, 0, 0}, f.fighter, 5);
    f.attacks->RequestPunchRight({0, 0, 0}, f.fighter, 5);
    f.Step(2);
    f.attacks->StopAll();
    for (auto* list : {&f.attacks->punch_left_list, &f.attacks->punch_right_list})
        for (auto& p : *list) EXPECT_FALSE(p->activeSelf());
    // Waits well past the moment of the hit, so this shows that the routines were stopped and not
    // just that the punches were hidden.
    f.StepSeconds(1);
    EXPECT_EQ(f.fighterHealth->health, before);
}

TEST(BossPools, NewTemplateRebuildsOnePoolAndStrandsPunchesInFlight) {
    FightWorld f{BossActs()};
    f.Step();
    f.attacks->RequestPunchRight({0, 0, 0}, f.fighter, 1);
    engine::SceneObject* right = f.attacks->punch_right_list[0].get();
    // Held as a Ref, which turns false once its object is destroyed, so it can be tested after the
    // rebuild. A raw pointer could not.
    engine::Ref<engine::SceneObject> oldLeft = f.attacks->punch_left_list[0];

    f.attacks->CreateNewObjectLeft(&Template(f, "NewLeft"));
    // The old copies are checked only after a frame has passed, in which their destruction is
    // carried out.
    f.Step();
    EXPECT_FALSE(oldLeft) << "the old copies are destroyed";
    ASSERT_EQ(f.attacks->punch_left_list.size(), 2u);
    EXPECT_EQ(f.attacks->maxPunchLeft, 2);
    for (auto& p : f.attacks->punch_left_list) {
        EXPECT_EQ(p->name(), "NewLeft(copy)");
        EXPECT_FALSE(p->activeSelf());
    }
    f.StepSeconds(1);
    EXPECT_TRUE(right->activeSelf()) << "its routine was stopped with the others";
}

TEST(BossPools, RandomAttackUsesTheSpawnPointsAndRageDamage) {
    FightWorld f{BossActs()};
    f.Step();
    const float before = f.fighterHealth->health;
    f.attacks->RandomAttack();
    int active = 0;
    // Which hand strikes is random, so both pools are searched, each punch is compared with its
    // own hand's spawn point, and exactly one may be active.
    for (auto* list : {&f.attacks->punch_left_list, &f.attacks->punch_right_list})
        for (auto& p : *list)
            if (p->activeSelf()) {
                ++active;
                const glm::vec3 spawn = list == &f.attacks->punch_left_list
                                            ? f.boss->punch_left_pos->position()
                                            : f.boss->punch_right_pos->position();
                EXPECT_GE(p->position().x - spawn.x, 10);
                EXPECT_LE(p->position().x - spawn.x, 50);
            }
    EXPECT_EQ(active, 1);
    f.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(f.fighterHealth->health, before - f.boss->ragedamage);
}

TEST(BossPools, TntGoesToTheSpawnPointWhateverItIsGivenAndExplodes) {
    FightWorld f{BossActs()};
    auto kinds = Kinds(f);
    kinds[2].make(f, 1);
    f.Step();
    const float before = f.fighterHealth->health;
    // The point passed here is ignored: the TNT shows at the spawn point set up in Kinds().
    kinds[2].request({1, 2, 3});
    engine::SceneObject& t = *kinds[2].list()[0];
    EXPECT_EQ(t.localPosition(), glm::vec3(700, -50, 0));
    // The fuse is half a second, so nothing has happened at 0.45 s and the blast is over at 0.55
    // s.
    f.StepSeconds(0.45);
    EXPECT_TRUE(t.activeSelf());
    EXPECT_EQ(f.fighterHealth->health, before);
    f.StepSeconds(0.1);
    EXPECT_FALSE(t.activeSelf());
    EXPECT_FLOAT_EQ(f.fighterHealth->health, before - 4);
}

// One row is one TNT of damage 4. Either the fighter or the boss pays for it, and a punch also
// moves the blast forward to the moment of the punch.
struct PunchBackCase {
    const char* name;
    bool guard;     // the fighter holds the guard
    double punch;   // seconds after the TNT shows that a punch is thrown; below 0: none
    float fighter;  // health the fighter loses
    float boss;     // health the boss loses
    double blast;   // seconds from the TNT showing to its blast
    friend void PrintTo(const PunchBackCase& c, std::ostream* os) { *os << c.name; }
};

class TntPunchBack : public ::testing::TestWithParam<PunchBackCase> {};

// A TNT that a guard does not hold: the answer is a punch late in its fuse.
TEST_P(TntPunchBack, TheBlastGoesThroughTheGuardAndALatePunchSendsItBack) {
    const PunchBackCase& c = GetParam();
    FightWorld f{BossActs({.bossHealth = 100})};
    auto kinds = Kinds(f);
    kinds[2].make(f, 1);
    // Kinds() created this object; it is looked up again to set fields that the pool table does
    // not cover. They are set before the first frame.
    auto* tnt = f.world.activeScene().find("Tnt")->getComponent<TNT_Manager>();
    tnt->bossBehaviour = f.boss;
    tnt->punchBackDamage = 6;
    f.Step();
    // A long Idle keeps the boss from choosing an attack or a guard of its own, which would blur
    // the health counts.
    f.boss->bossState = BossState::Idle;
    f.boss->durationState = 99;
    f.fighter->playerState = c.guard ? PlayerState::Block : PlayerState::Idle;
    const float before = f.fighterHealth->health;
    kinds[2].request({0, 0, 0});
    engine::SceneObject& t = *kinds[2].list()[0];
    if (c.punch >= 0) {
        f.StepSeconds(c.punch - FightWorld::kFrame);
        f.Tap("Z");
    }
    // The wait is measured from after the punch, so the punch's own delay is added to get the time
    // since the TNT appeared.
    const double gone =
        f.SecondsUntil([&] { return !t.activeSelf(); }, 2) + (c.punch >= 0 ? c.punch : 0);
    EXPECT_NEAR(gone, c.blast, 2 * FightWorld::kFrame);
    EXPECT_FLOAT_EQ(before - f.fighterHealth->health, c.fighter);
    EXPECT_FLOAT_EQ(100 - f.BossHealth(), c.boss);
    EXPECT_EQ(tnt->punchedBack, c.boss > 0 ? 1 : 0);
}

// Left alone, the TNT blows at 0.5 s for 4, even through a guard. A punch at 0.35 s returns it for
// the 6 set as punchBackDamage; one at 0.15 s comes too early and sets it off on the fighter.
INSTANTIATE_TEST_SUITE_P(
    Cases, TntPunchBack,
    ::testing::Values(PunchBackCase{"a held guard takes it in full", true, -1, 4, 0, 0.5},
                      PunchBackCase{"a punch late in the fuse", false, 0.35, 0, 6, 0.35},
                      PunchBackCase{"a punch too soon sets it off", false, 0.15, 4, 0, 0.15}),
    casetext::TestName());

// Searches for a seed whose first draw from 0 to count - 1 is the wanted value, so a test can
// decide the pool's next random pick. Falls back to 1 if no seed below 10000 fits.
std::uint64_t SeedFor(int count, int value) {
    for (std::uint64_t s = 1; s < 10000; ++s)
        if (engine::Random(s).range(0, count) == value) return s;
    return 1;
}

class PhotoPool : public ::testing::Test {
protected:
    // Call once per test, before anything else. The fields are complete before the step at the
    // end, which fills the pool from them. An empty template list or a size of 0 is allowed and is
    // what two of the tests are about.
    void Make(int size, std::vector<std::string> templates) {
        photos = &f.world.createObject("Photos").addComponent<PhotoAttackManager>();
        photos->characterBehaviour = f.fighter;
        photos->bossBehaviour = f.boss;
        photos->punchLeftParent = &f.world.createObject("PhotoParent");
        for (const auto& n : templates) photos->photos.push_back(&Template(f, n));
        photos->maxPhotos = size;
        f.Step();
    }
    FightWorld f{BossActs()};
    PhotoAttackManager* photos = nullptr;
};

TEST_F(PhotoPool, BusyPickFallsBackToTheFirstFreeThenGrows) {
    Make(3, {"A", "B"});
    ASSERT_EQ(photos->photos_list.size(), 3u);
    // Entry 1 is made busy and the seed then makes the pool pick entry 1, so the request has to
    // look for another and takes entry 0.
    photos->photos_list[1]->setActive(true);
    f.world.random().setSeed(SeedFor(3, 1));
    photos->RequestPhoto({0, 0, 0}, f.fighter, 1);
    EXPECT_TRUE(photos->photos_list[0]->activeSelf()) << "first free in list order";
    EXPECT_FALSE(photos->photos_list[2]->activeSelf());

    f.world.random().setSeed(SeedFor(3, 2));
    // Entry 0 is free again, yet the pick of entry 2 must win: the search in list order is only
    // for a busy pick.
    photos->photos_list[0]->setActive(false);
    photos->RequestPhoto({0, 0, 0}, f.fighter, 1);
    EXPECT_TRUE(photos->photos_list[2]->activeSelf()) << "a free random pick is used";

    // Entries 1 and 2 are still busy and now 0 is too, so whatever is picked, the pool has to grow
    // from 3 to 4.
    photos->photos_list[0]->setActive(true);
    photos->RequestPhoto({0, 0, 0}, f.fighter, 1);
    ASSERT_EQ(photos->photos_list.size(), 4u);
    EXPECT_EQ(photos->maxPhotos, 4);
    const std::string made = photos->photos_list[3]->name();
    // The new copy's template is drawn at random, so either name is right.
    EXPECT_TRUE(made == "A(copy)" || made == "B(copy)");
}

TEST_F(PhotoPool, FlashesAboveTheBossAndHitsAfterATenthOfASecond) {
    Make(1, {"A"});
    const float before = f.fighterHealth->health;
    photos->RandomAttack();
    engine::SceneObject& p = *photos->photos_list[0];
    EXPECT_EQ(p.position(), f.boss->object().position() + glm::vec3(0, 150, 0));
    // A photo has its full scale at once, unlike the punches that grow into theirs.
    EXPECT_EQ(p.localScale(), glm::vec3(35));
    // Nothing at 0.05 s, the hit by 0.15 s, and hidden by 0.3 s.
    f.StepSeconds(0.05);
    EXPECT_EQ(f.fighterHealth->health, before);
    f.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(f.fighterHealth->health, before - f.boss->ragedamage);
    f.StepSeconds(0.15);
    EXPECT_FALSE(p.activeSelf());
}

// With no template there is nothing to copy, so the list stays empty despite a size of 2. The
// start and both later calls together log the error once.
TEST_F(PhotoPool, NoTemplatesIsOneSceneErrorAndNoCrash) {
    Make(2, {});
    photos->RequestPhoto({0, 0, 0}, f.fighter, 1);
    photos->RandomAttack();
    EXPECT_TRUE(photos->photos_list.empty());
    EXPECT_EQ(f.log.count("holds no photo template"), 1);
}

TEST_F(PhotoPool, EmptyPoolIsReportedAndGrowsOnRequest) {
    Make(0, {"A"});
    EXPECT_EQ(f.log.count("'maxPhotos' is 0"), 1);
    photos->RequestPhoto({0, 0, 0}, f.fighter, 1);
    ASSERT_EQ(photos->photos_list.size(), 1u);
    EXPECT_TRUE(photos->photos_list[0]->activeSelf());
}

}  // namespace

// Shots and photos given a lead stay in sight that long before they land,
// then land once.
TEST(BossPools, ShotsAndPhotosWithALeadAreInSightBeforeTheyLand) {
    FightWorld f{BossActs()};
    auto* shoot = &f.world.createObject("Shoot").addComponent<ShootManager>();
    shoot->impactObject = &Template(f, "Impact");
    shoot->instanceParent = &f.world.createObject("Impacts");
    shoot->maxImpactObjects = 1;
    // Set before the first frame, like the photo's aimTime below. The shot spends this whole time
    // growing, about 21 frames.
    shoot->growTime = 0.35f;
    auto* photos = &f.world.createObject("Photos").addComponent<PhotoAttackManager>();
    photos->photos.push_back(&Template(f, "Photo"));
    photos->punchLeftParent = &f.world.createObject("PhotoParent");
    photos->maxPhotos = 1;
    photos->aimTime = 0.25f;
    f.Step();
    struct Case {
        const char* name;
        std::function<void()> request;
        // A reference, so the row sees objects that the request adds to the pool.
        Pool& list;
    };
    const Case cases[] = {
        {"shot",
         [&] {
             shoot->RequestImpactObject({0, 0, 0}, f.fighter, 4);
         },
         shoot->impact_list},
        {"photo",
         [&] {
             photos->RequestPhoto({0, 0, 0}, f.fighter, 4);
         },
         photos->photos_list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = f.fighterHealth->health;
        c.request();
        ASSERT_EQ(c.list.size(), 1u);
        engine::SceneObject& o = *c.list[0];
        int inSight = 0;  // frames shown before the hit
        // Counts the frame before stepping it and stops at the first loss of health. The bound of
        // 120 frames, 2 s, ends the loop if no hit ever comes.
        for (int i = 0; i < 120 && f.fighterHealth->health == before; ++i) {
            if (o.activeInHierarchy() && o.localScale().x > 0) ++inSight;
            f.Step();
        }
        // At 60 frames a second, 18 frames are 0.3 s and 24 are 0.4 s, so the same window serves
        // both kinds of attack.
        EXPECT_GE(inSight, 18) << "in sight at least 0.3 s";
        EXPECT_LE(inSight, 24);
        EXPECT_FLOAT_EQ(f.fighterHealth->health, before - 4);
        f.StepSeconds(0.5);
        EXPECT_FALSE(o.activeSelf());
        EXPECT_FLOAT_EQ(f.fighterHealth->health, before - 4) << "one hit";
    }
}

// Every boss punch rushed in at one pitch: each now comes at its own.
TEST(BossPools, EachPunchsRushSoundsAtAPitchOfItsOwn) {
    FightWorld f{BossActs()};
    f.Step();
    // The sources are added to the pooled copies themselves and not to a template, so every
    // request below has to be served by one of these copies to be heard.
    for (auto& punch : f.attacks->punch_left_list) {
        auto& rush = punch->addComponent<engine::AudioSource>();
        rush.clip = fightpieces::Clip("rush", 60);
        rush.playOnAwake = true;
    }
    // A cast to a reference throws if the device is of another kind, so the test fails here
    // instead of reading voices that are not there.
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(f.world.system<engine::AudioSystem>().device());
    // A set keeps equal pitches only once, so six entries after six requests mean that no pitch
    // was repeated.
    std::set<float> pitches;
    for (int i = 0; i < 6; ++i) {
        f.attacks->RequestPunchLeft({0, 0, 0}, f.fighter, 0);
        f.Step();
        for (const auto& v : device.voices())
            if (v.clip->file == "rush") {
                EXPECT_NEAR(v.pitch, 1.0f, f.sfx->pitchVariation + 1e-6f);
                pitches.insert(v.pitch);
            }
        // Long enough for the punch to be free again. Without the wait the pool would run out and
        // grow by copies that carry no rush sound.
        f.StepSeconds(0.6);  // landed and hidden again
    }
    EXPECT_EQ(pitches.size(), 6u);
}
