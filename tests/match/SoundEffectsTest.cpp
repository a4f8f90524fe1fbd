/*
 * Calls effects on an SFX_Manager in a stepped world and reads back which clips the headless audio
 * device started. SetUp builds the manager beside its own AudioSource and runs one frame; a test
 * then fills in clip sets, calls the manager and collects the new voices through NewSounds, which
 * remembers the last voice id it saw. Two parameterized suites share that fixture, one for random
 * clip sets and one for calls whose clips are missing. The device's voice list and the world's
 * random generator carry over from call to call, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "common/RandomDraw.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "presentation/SFX_Manager.h"
#include "support/case_printer.h"

namespace {

SFX_Manager::Clip MakeClip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->file = name;
    clip->length = 30;  // outlasts every test
    return SFX_Manager::Clip(clip, name);
}

std::vector<SFX_Manager::Clip> MakeClips(const std::string& prefix, int count) {
    std::vector<SFX_Manager::Clip> out;
    for (int i = 0; i < count; ++i) out.push_back(MakeClip(prefix + std::to_string(i)));
    return out;
}

class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& o = t.world.createObject("SFX");
        o.addComponent<engine::AudioSource>();
        sfx = &o.addComponent<SFX_Manager>();
        // Points at a source on another object on purpose: the frame stepped below must replace it
        // with the manager's own, and the last test here checks that it did.
        sfx->audioSource_Game =
            &t.world.createObject("Elsewhere").addComponent<engine::AudioSource>();
        t.Step();
    }

    // Clips started since the last call, in the order they started.
    std::vector<std::string> NewSounds() {
        // A cast to a reference throws std::bad_cast if the world runs another device, so a wrong
        // setup fails here instead of reading as silence.
        auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(
            t.world.system<engine::AudioSystem>().device());
        std::vector<std::string> out;
        // lastVoice rises while the loop runs, so this relies on voices() listing ids in rising
        // order; an older voice listed after a newer one would be skipped.
        for (const auto& v : device.voices())
            if (v.id > lastVoice) out.push_back(v.clip->file), lastVoice = v.id;
        return out;
    }

    MatchTestWorld t;
    SFX_Manager* sfx = nullptr;
    // Has to start below the first voice's id, or NewSounds would miss the first sound of a test.
    std::uint32_t lastVoice = 0;
};

TEST_F(SoundEffects, DamagePlaysARandomDamageSoundTogetherWithTheSecondHitClip) {
    sfx->sfx_hit = MakeClips("hit", 3);
    sfx->sfx_damage = MakeClips("damage", 3);
    std::map<std::string, int> drawn;
    // With even draws, the chance that one given clip of three stays unheard in 60 calls is
    // (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        sfx->Damage();
        auto sounds = NewSounds();
        ASSERT_EQ(sounds.size(), 2u) << "two clips at the same moment";
        // rfind with position 0 can match just at the start, so a result of 0 means "begins with".
        EXPECT_EQ(sounds[0].rfind("damage", 0), 0u);
        EXPECT_EQ(sounds[1], "hit1") << "always the second hit clip, never a random one";
        ++drawn[sounds[0]];
    }
    EXPECT_EQ(drawn.size(), 3u) << "every damage clip, the last one included, can be drawn";
}

// Thirty identical hits in a row sounded like a machine: each one now
// varies a little, and the variation must not change what the fight draws.
TEST_F(SoundEffects, RepeatedEffectsVaryInPitchAndVolumeButNotTheFightsDraws) {
    sfx->sfx_hit = MakeClips("hit", 1);
    sfx->sfx_block = MakeClip("block");
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(t.world.system<engine::AudioSystem>().device());
    for (int i = 0; i < 20; ++i) sfx->Hit();
    // Draws from a copy, which leaves the world's generator where it is. It is taken after the
    // hits because a hit draws its clip from that generator, while a block should leave the next
    // number unchanged.
    const std::uint64_t drawsBefore = engine::Random(t.world.random()).nextU32();
    for (int i = 0; i < 20; ++i) sfx->Block();
    std::set<float> pitches, volumes;
    // All 40 voices are still listed: no frame has passed since they started. The 1e-6 absorbs
    // float rounding, and volume may vary downwards from 1 but not above it.
    for (const auto& v : device.voices()) {
        EXPECT_GE(v.pitch, 1.0f - sfx->pitchVariation - 1e-6f);
        EXPECT_LE(v.pitch, 1.0f + sfx->pitchVariation + 1e-6f);
        EXPECT_LE(v.volume, 1.0f);
        EXPECT_GE(v.volume, 1.0f - sfx->volumeVariation - 1e-6f);
        pitches.insert(v.pitch);
        volumes.insert(v.volume);
    }
    // Of 40 voices at least 31 must differ, which leaves room for nine chance repeats.
    EXPECT_GT(pitches.size(), 30u) << "repeated sounds must not all share one pitch";
    EXPECT_GT(volumes.size(), 30u);
    EXPECT_EQ(engine::Random(t.world.random()).nextU32(), drawsBefore)
        << "a block draws nothing; its variation must not draw from the fight's generator";
}

// A landed punch was one clip: it is an impact and a body thud together, each
// at its own pitch, the thud drawn without touching the fight's generator.
TEST_F(SoundEffects, ALandedBlowIsAnImpactAndABodyThudEachAtItsOwnPitch) {
    sfx->sfx_hit = MakeClips("hit", 2);
    sfx->sfx_hit_body = MakeClips("body", 3);
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(t.world.system<engine::AudioSystem>().device());
    std::set<std::string> bodies;
    int samePitch = 0;
    for (int i = 0; i < 40; ++i) {
        // This copy predicts the world's generator: after one DrawIndex over the hit clips it
        // should stand where Hit leaves the original. A thud drawn from the same generator would
        // push the original further, and the next numbers would differ.
        engine::Random fight = t.world.random();
        DrawIndex(fight, sfx->sfx_hit.size());  // the impact's draw
        sfx->Hit();
        EXPECT_EQ(engine::Random(t.world.random()).nextU32(), fight.nextU32())
            << "the thud draws only from the manager's own generator";
        auto sounds = NewSounds();
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].rfind("hit", 0), 0u);
        EXPECT_EQ(sounds[1].rfind("body", 0), 0u);
        bodies.insert(sounds[1]);
        const auto& v = device.voices();
        // The last two voices are the impact and the thud just started. The comparison adds 1 when
        // their pitches are exactly equal, so the total must stay 0 over 40 blows.
        samePitch += v[v.size() - 1].pitch == v[v.size() - 2].pitch;
    }
    EXPECT_EQ(bodies.size(), 3u) << "every thud can be drawn";
    EXPECT_EQ(samePitch, 0) << "the two layers are pitched apart";

    sfx->HitWith(MakeClip("kick"));
    EXPECT_EQ(NewSounds()[0], "kick") << "a power's own impact in place of a punch's";
}

// Plain functions, not member pointers: the sanitizer build misreads calls
// through member pointers here.
struct RandomSetCase {
    const char* name;
    // Returns a reference to the manager's own vector, so the test can replace the clips by
    // assigning to the result.
    std::vector<SFX_Manager::Clip>& (*set)(SFX_Manager&);
    void (*play)(SFX_Manager&);
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages instead of its raw bytes.
    friend void PrintTo(const RandomSetCase& c, std::ostream* os) { *os << c.name; }
};

class RandomSets : public SoundEffects, public ::testing::WithParamInterface<RandomSetCase> {};

TEST_P(RandomSets, SingleClipAlwaysPlaysAndEveryClipOfALargerSetCanBeDrawn) {
    const RandomSetCase& c = GetParam();
    // One clip must give exactly one voice a call. That holds for Hit too because sfx_hit_body is
    // not filled here, so no thud joins in.
    c.set(*sfx) = MakeClips("clip", 1);
    for (int i = 0; i < 5; ++i) {
        c.play(*sfx);
        EXPECT_EQ(NewSounds(), std::vector<std::string>{"clip0"});
    }
    c.set(*sfx) = MakeClips("clip", 4);
    std::map<std::string, int> drawn;
    // With even draws, one given clip of four stays unheard in 80 calls with a chance of (3/4)^80,
    // about 1 in 10 billion.
    for (int i = 0; i < 80; ++i) {
        c.play(*sfx);
        for (auto& s : NewSounds()) ++drawn[s];
    }
    EXPECT_EQ(drawn.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, RandomSets,
    ::testing::Values(RandomSetCase{"Hit", [](SFX_Manager& m) -> auto& { return m.sfx_hit;
}  // namespace
, [](SFX_Manager& m) { m.Hit(); }
}
, RandomSetCase{"Swoosh", [](SFX_Manager& m) -> auto& {return m.sfx_swoosh;
}
, [](SFX_Manager& m) { m.Swoosh(); }
}),
    [](const auto& info) {
    return std::string(info.param.name); });

// The three counts say how many clips each set gets before play is called; reported is the part of
// the log message that must then appear.
struct MissingClipsCase {
    const char* name;
    int hitClips;
    int damageClips;
    int swooshClips;
    void (*play)(SFX_Manager&);
    const char* reported;
    friend void PrintTo(const MissingClipsCase& c, std::ostream* os) { *os << c.name; }
};

class MissingClips : public SoundEffects, public ::testing::WithParamInterface<MissingClipsCase> {};

TEST_P(MissingClips, ReportOnceAndPlayNothing) {
    const MissingClipsCase& c = GetParam();
    sfx->sfx_hit = MakeClips("hit", c.hitClips);
    sfx->sfx_damage = MakeClips("damage", c.damageClips);
    sfx->sfx_swoosh = MakeClips("swoosh", c.swooshClips);
    // Three calls against one expected message show that the error is not repeated. The errorCount
    // check adds that no second, different error was logged.
    for (int i = 0; i < 3; ++i) c.play(*sfx);
    EXPECT_TRUE(NewSounds().empty()) << "the call does nothing, not half of it";
    EXPECT_EQ(t.log.count(c.reported), 1);
    EXPECT_EQ(t.log.errorCount(), 1);
}

// In each row just one requirement of the called effect is unmet, so the message is unambiguous.
// Damage plays the hit clip at index 1, so one hit clip is as useless to it as none.
INSTANTIATE_TEST_SUITE_P(
    Sets, MissingClips,
    ::testing::Values(MissingClipsCase{"DamageWithOneHitClip", 1, 2, 0,
                                       [](SFX_Manager& m) { m.Damage(); },
                                       "'sfx_hit' needs at least 2"},
                      MissingClipsCase{"DamageWithNoHitClip", 0, 2, 0,
                                       [](SFX_Manager& m) { m.Damage(); },
                                       "'sfx_hit' needs at least 2"},
                      MissingClipsCase{"DamageWithNoDamageClip", 2, 0, 0,
                                       [](SFX_Manager& m) { m.Damage(); }, "'sfx_damage' has no"},
                      MissingClipsCase{"HitWithNoClip", 0, 0, 0, [](SFX_Manager& m) { m.Hit(); },
                                       "'sfx_hit' has no"},
                      MissingClipsCase{"SwooshWithNoClip", 0, 0, 0,
                                       [](SFX_Manager& m) { m.Swoosh(); }, "'sfx_swoosh' has no"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundEffects, FixedEffectsAndOneShotsPlayOnTheSourceOfTheManagersOwnObject) {
    EXPECT_EQ(sfx->audioSource_Game.get(), sfx->object().getComponent<engine::AudioSource>())
        << "the first frame replaces the scene's value with the object's own source";
    sfx->sfx_block = MakeClip("block");
    sfx->sfx_fire = MakeClip("fire");
    sfx->sfx_explosion = MakeClip("boom");
    // No frame passes between the four calls, so the list compared below is in call order.
    sfx->Block();
    sfx->Fire();
    sfx->Explosion();
    sfx->PlayOneShot(MakeClip("voice"), 0.5f);
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"block", "fire", "boom", "voice"}));
}

}  // namespace
