/*
 * Drives audio sources through a world stepped in frames of 1/60 s and checks the outcome on the
 * headless device, which lists the voices that sound. The tests set fields on a source, call play
 * or playOneShot, step the world, then read isPlaying from the source and length, volume, pitch or
 * bus from the device's voices. Clips are little more than a length, so how long a voice lasts is
 * plain arithmetic: length divided by pitch. Later tests reach sources by other ways: bus volumes,
 * a device swapped while sounds run, and operations called by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::Asset;
using engine::AudioClip;
using engine::AudioSource;

// With this step 15 frames make a quarter second and 30 a half, which is where the frame counts
// below come from.
constexpr double kDt = 1.0 / 60.0;

// Sets nothing but the length, so no file or samples are needed. Each call makes a new clip
// object: two clips with the same id are still different when compared by pointer.
Asset<AudioClip> clipOf(double seconds, const char* id = "clip") {
    auto c = std::make_shared<AudioClip>();
    c->length = seconds;
    return Asset<AudioClip>(c, id);
}

// GoogleTest builds a new fixture for each test, so no voice, volume or device carries over from
// one test to the next. The rows of a case table inside one test do share it and have to clean up
// between them.
class AudioSourceTest : public ::testing::Test {
protected:
    engine::World world;
    // Bound to a component inside the world, so the world must be declared above it: members are
    // built in the order they are declared.
    AudioSource& source = world.createObject("Speaker").addComponent<AudioSource>();
    engine::AudioSystem& audio() { return world.system<engine::AudioSystem>(); }
    // Asks the audio system again at each call, so after setDevice it gives the new device. The
    // cast to a reference throws std::bad_cast if the installed device is not a headless one.
    engine::HeadlessAudioDevice& device() {
        return dynamic_cast<engine::HeadlessAudioDevice&>(audio().device());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
};

TEST_F(AudioSourceTest, IsPlayingEndsWithTheClipInUnscaledTime) {
    // Sound runs in real time: a paused or slowed game does not stretch it.
    world.time().setTimeScale(0);
    source.clip = clipOf(0.5);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // 29 frames are 0.483 s, just short of the clip's half second, and the next one reaches it.
    // Checking both sides pins the end to one frame.
    steps(29);
    EXPECT_TRUE(source.isPlaying()) << "ended early";
    steps(1);
    EXPECT_FALSE(source.isPlaying()) << "30 frames of 1/60 s make the whole half second";
    EXPECT_TRUE(device().voices().empty()) << "a finished voice must be forgotten";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsWithItsOwnClip) {
    source.volume = 0.8f;
    source.clip = clipOf(1.0, "music");
    source.play();
    source.playOneShot(clipOf(0.25, "short"));
    source.playOneShot(clipOf(0.5, "long"), 0.5f);
    // A one-shot that cut off the clip or another one-shot would leave fewer voices.
    ASSERT_EQ(device().voices().size(), 3u);
    // Voices are listed in the order they started: 0 is the clip, 1 and 2 are the one-shots. Their
    // volumes are 0.8 * 1 and 0.8 * 0.5.
    EXPECT_FLOAT_EQ(device().voices()[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(device().voices()[2].volume, 0.4f) << "the factor scales the source's volume";

    // A quarter second ends the short one-shot; the clip and the long one are left.
    steps(15);
    EXPECT_EQ(device().voices().size(), 2u);
    // The clip has 0.75 s left here. If stop missed it, it would still sound after the 15 frames
    // below and the last check would fail.
    source.stop();
    source.playOneShot(clipOf(0.25, "short"));
    EXPECT_TRUE(source.isPlaying()) << "a one-shot alone counts as playing";
    steps(15);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchSetsThePlaybackRateOfTheClipAndOfOneShots) {
    struct Case {
        const char* name;
        float sourcePitch, oneShotScale;
        // Half a second divided by the source's pitch, and for the one-shot by its own scale as
        // well. With 1.25 and 0.8 the clip takes 0.5 / 1.25 = 0.4 s, while the one-shot's rate is
        // 1.25 * 0.8 = 1 and it keeps its 0.5 s.
        double clipHeard, oneShotHeard;  // seconds, of two half-second clips
    };
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, 0.5, 0.5},
        {"source an octave up", 2.0f, 1.0f, 0.25, 0.25},
        {"one-shot an octave down", 1.0f, 0.5f, 0.5, 1.0},
        {"source and one-shot multiply", 1.25f, 0.8f, 0.4, 0.5},
        {"zero reads as plain", 0.0f, 1.0f, 0.5, 0.5},
        {"negative reads as plain", -2.0f, 1.0f, 0.5, 0.5},
    };
    for (const Case& k : cases) {
        // Ends the two voices of the row before; otherwise they would be counted with this row's.
        source.stop();
        source.pitch = k.sourcePitch;
        source.clip = clipOf(0.5, "clip");
        source.play();
        source.playOneShot(clipOf(0.5, "shot"), 1.0f, k.oneShotScale);
        ASSERT_EQ(device().voices().size(), 2u) << k.name;
        // The voice's length is the time it is heard, already divided by the pitch, not the clip's
        // own length. The tolerance takes up float pitches such as 0.8f, which are not exact.
        EXPECT_NEAR(device().voices()[0].length, k.clipHeard, 1e-6) << k.name;
        EXPECT_NEAR(device().voices()[1].length, k.oneShotHeard, 1e-6) << k.name;
    }
    // A pitched voice ends when it has been heard, not when the clip would.
    source.stop();
    // The clip is still the half-second one from the last row, which takes 0.25 s at double rate.
    // 14 frames are 0.233 s, so it must still sound then.
    source.pitch = 2.0f;
    source.play();
    steps(14);
    EXPECT_TRUE(source.isPlaying());
    steps(1);
    EXPECT_FALSE(source.isPlaying()) << "an octave up plays the half second in 15 frames";
}

// Starts each row's sound 20 times without stepping the world and keeps the lowest and highest
// pitch heard. Varied sounds must stay in range yet differ, and plain and spoken ones must stay at
// exactly 1.
TEST_F(AudioSourceTest, PitchVariationMovesEachPlayWithinItsRangeAndSparesTheGameDraws) {
    struct Case {
        const char* name;
        // The reach to either side of the pitch: 0.06 allows 0.94 to 1.06.
        float variation;  // fraction
        bool oneShots;    // else the source's clip, played again and again
        bool spoken = false;
    };
    const Case cases[] = {
        {"one-shots vary", 0.06f, true},
        {"plays vary", 0.25f, false},
        {"none stays plain", 0.0f, true},
        {"none stays plain on plays", 0.0f, false},
        {"a spoken line keeps its pitch", 0.06f, true, true},
        {"a spoken clip keeps its pitch", 0.06f, false, true},
    };
    for (const Case& k : cases) {
        const std::uint64_t gameSeed = world.random().seed();
        // A twin of the world's generator, started from the same seed. Its next number is compared
        // with the world's after the plays: a single draw in between would put the two out of
        // step.
        engine::Random untouched(gameSeed);
        source.stop();
        source.pitch = 1.0f;
        source.pitchVariation = k.variation;
        source.clip = clipOf(0.5, "clip");
        Asset<AudioClip> shot = clipOf(0.5, "shot");
        if (k.spoken) {
            // Flags a copy as spoken and uses it for both the clip and the one-shot, so the row
            // tests the flag whichever way it plays.
            auto line = std::make_shared<AudioClip>(*source.clip);
            line->spoken = true;
            source.clip = Asset<AudioClip>(line, "line");
            shot = source.clip;
        }
        // The source's pitchVariation stays at 0.06 in the spoken rows; only the expected range
        // drops to zero.
        const float range = k.spoken ? 0.0f : k.variation;
        // Both lie outside the pitches these rows allow (0.75 to 1.25), so the first play replaces
        // them.
        float lowest = 2, highest = 0;
        for (int i = 0; i < 20; ++i) {
            if (k.oneShots) {
                source.playOneShot(shot);
            } else {
                source.play();
            }
            // The newest voice is the last in the list.
            const float heard = device().voices().back().pitch;
            EXPECT_GE(heard, 1.0f - range) << k.name;
            EXPECT_LE(heard, 1.0f + range) << k.name;
            lowest = std::min(lowest, heard);
            highest = std::max(highest, heard);
        }
        if (range > 0) {
            // The allowed width is twice the range, so this asks for an eighth of it: for 0.06 the
            // 20 plays must spread over more than 0.015.
            EXPECT_GT(highest - lowest, range / 4) << k.name << ": the plays sound alike";
        } else {
            // Compared without tolerance: with no variation the pitch must be left alone, not
            // merely come out close.
            EXPECT_EQ(lowest, 1.0f) << k.name;
            EXPECT_EQ(highest, 1.0f) << k.name;
        }
        EXPECT_EQ(world.random().nextU32(), untouched.nextU32())
            << k.name << ": the sound drew from the game's generator";
        // The comparison above drew one number from the world's generator. Seeding it again puts
        // it back at the start, where the next row's twin begins.
        world.random().setSeed(gameSeed);
    }
}

TEST_F(AudioSourceTest, PausedVoicesHoldTheirPlaceUntilResumed) {
    source.clip = clipOf(0.5);
    source.play();
    source.playOneShot(clipOf(0.5));
    steps(15);
    source.pause();
    // This covers the one-shot too: had it kept going, it alone would count as playing.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Two seconds, eight times what is left of either voice, so a clock that ran on during the
    // pause would have ended both.
    steps(120);
    source.resume();
    EXPECT_TRUE(source.isPlaying()) << "a paused voice must not run out while paused";
    steps(14);
    EXPECT_TRUE(source.isPlaying());
    steps(1);
    EXPECT_FALSE(source.isPlaying()) << "the remaining quarter second, no more";
}

TEST_F(AudioSourceTest, LoopingNeverEndsUntilStopped) {
    source.clip = clipOf(0.1);
    source.loop = true;
    source.play();
    // Ten seconds, a hundred rounds of the clip. The position must wrap at the end of each round
    // to stay under the clip's length.
    steps(600);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(device().voices()[0].position, 0.1);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioSourceTest, SetClipStopsTheClipButNotOneShots) {
    source.clip = clipOf(1.0, "a");
    source.play();
    source.playOneShot(clipOf(1.0, "b"));
    // Ends the voice of a and does not start c, so the one voice left is the one-shot b.
    source.setClip(clipOf(1.0, "c"));
    ASSERT_EQ(device().voices().size(), 1u);
    EXPECT_EQ(device().voices()[0].volume, 1.0f);
    source.setVolume(0.25f);
    EXPECT_FLOAT_EQ(device().voices()[0].volume, 0.25f) << "volume changes reach what plays";
}

TEST_F(AudioSourceTest, VoicesStopWhenTheSourceIsDisabledHiddenOrDestroyed) {
    // Each row takes the source away in one way. Lambdas without captures convert to plain
    // function pointers, so the world and source come in as arguments.
    const std::pair<const char*, void (*)(engine::World&, AudioSource&)> cases[] = {
        {"disabled", [](engine::World&, AudioSource& s) { s.setEnabled(false); }},
        {"hidden", [](engine::World&, AudioSource& s) { s.object().setActive(false); }},
        {"destroyed", [](engine::World& w, AudioSource& s) { w.destroy(s.object()); }},
    };
    for (const auto& [what, end] : cases) {
        SCOPED_TRACE(what);
        // A world for each row, as the source is disabled, hidden or gone afterwards.
        engine::World w;
        auto& s = w.createObject("Speaker").addComponent<AudioSource>();
        s.clip = clipOf(5.0);
        // Neither this looping clip nor the five-second one-shot can run out in the single frame
        // below, so an empty voice list means they were stopped.
        s.loop = true;
        s.play();
        s.playOneShot(clipOf(5.0));
        end(w, s);
        // The voices may end in the call above or in this frame. After the destroy row s must not
        // be touched, so only the device of w is read from here.
        w.step(kDt);
        auto& d =
            dynamic_cast<engine::HeadlessAudioDevice&>(w.system<engine::AudioSystem>().device());
        EXPECT_TRUE(d.voices().empty()) << "a gone source must not keep sounding";
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndAnInactiveSourcePlaysNothing) {
    auto& object = world.createObject("Music");
    // Hidden before the component is added, so that the clip and playOnAwake are set by the time
    // the object becomes active.
    object.setActive(false);
    auto& music = object.addComponent<AudioSource>();
    music.clip = clipOf(2.0);
    music.playOnAwake = true;
    music.play();
    EXPECT_FALSE(music.isPlaying()) << "a voice on a hidden source would never be stopped";
    // Starts the clip within this call: no frame is stepped before the check.
    object.setActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, BusVolumesScaleWhatIsHeard) {
    audio().setMasterVolume(0.5f);
    audio().setMusicVolume(0.5f);
    audio().setEffectsVolume(2.0f);  // clamped to 1
    auto& music = world.createObject("Music").addComponent<AudioSource>();
    music.bus = "music";
    music.clip = clipOf(1.0);
    music.play();
    source.clip = clipOf(1.0);
    source.play();
    engine::LogCapture log;
    source.bus = "sfx";
    // Played twice under the unknown name, so a message for each play would count 2.
    source.playOneShot(clipOf(1.0));
    source.playOneShot(clipOf(1.0));
    const auto& voices = device().voices();
    ASSERT_EQ(voices.size(), 4u);
    // Master times bus: 0.5 * 0.5 for music. The next voice is an effect at 0.5 * 1; without the
    // clamp it would be 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(device().audibleVolume(voices[0].id), 0.25f);
    EXPECT_FLOAT_EQ(device().audibleVolume(voices[1].id), 0.5f);
    // An unknown bus is a content error, said once, and plays as an effect.
    EXPECT_EQ(voices[2].bus, engine::AudioBus::Effects);
    EXPECT_EQ(log.count("bus 'sfx'"), 1);
}

TEST_F(AudioSourceTest, WhatSoundsBeforeTheDeviceIsInstalledGoesOnOnIt) {
    // A scene loads before the window's device exists: its music plays on
    // awake on the stand-in device, and must be heard on the real one.
    auto& musicObject = world.createObject("Music");
    musicObject.setActive(false);
    auto& music = musicObject.addComponent<AudioSource>();
    music.clip = clipOf(2.0, "music");
    music.loop = true;
    music.volume = 0.6f;
    music.pitch = 1.25f;
    music.bus = "music";
    music.playOnAwake = true;
    musicObject.setActive(true);
    const Asset<AudioClip> shotClip = clipOf(1.0, "shot");
    // At pitch 0.8 the one-second shot lasts 1.25 s, so it is far from over when the device
    // changes.
    source.playOneShot(shotClip, 0.5f, 0.8f);
    auto& ended = world.createObject("Ended").addComponent<AudioSource>();
    // 0.05 s is three frames, so the four steps below take it past its end.
    ended.clip = clipOf(0.05, "ended");
    ended.play();
    auto& paused = world.createObject("Paused").addComponent<AudioSource>();
    paused.clip = clipOf(2.0, "paused");
    paused.play();
    paused.pause();
    steps(4);
    ASSERT_FALSE(ended.isPlaying());

    // Hands the new device over to the audio system. From here on device() answers with this one
    // and its own voice list.
    audio().setDevice(std::make_unique<engine::HeadlessAudioDevice>());
    EXPECT_TRUE(music.isPlaying()) << "the music on awake was forgotten with the old device";
    EXPECT_TRUE(source.isPlaying()) << "a one-shot still sounding was cut off";
    EXPECT_FALSE(ended.isPlaying()) << "a clip that had ended started again";
    EXPECT_FALSE(paused.isPlaying()) << "a paused clip must not sound";
    // The looping music and the one-shot; the ended clip and the paused one have no voice here.
    ASSERT_EQ(device().voices().size(), 2u);
    // Finds a voice by its clip object, so the checks do not depend on the order of voices on the
    // new device. It returns a copy, or a default voice when there is no match, so a missing one
    // is not read through null.
    auto voiceOf = [&](const Asset<AudioClip>& clip) {
        const engine::HeadlessAudioDevice::Voice* found = nullptr;
        for (const auto& v : device().voices())
            if (v.clip == clip.shared()) found = &v;
        return found ? *found : engine::HeadlessAudioDevice::Voice{};
    };
    const auto tune = voiceOf(music.clip);
    EXPECT_TRUE(tune.loop);
    EXPECT_EQ(tune.bus, engine::AudioBus::Music);
    EXPECT_FLOAT_EQ(tune.volume, 0.6f);
    EXPECT_FLOAT_EQ(tune.pitch, 1.25f);
    const auto shot = voiceOf(shotClip);
    EXPECT_FLOAT_EQ(shot.volume, 0.5f) << "the one-shot's own volume";
    EXPECT_FLOAT_EQ(shot.pitch, 0.8f) << "the one-shot's own pitch";

    // The new voices are the sources' own: stopping stops them on the new device.
    music.stop();
    source.stop();
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioSourceTest, SceneOperationsDriveTheSource) {
    engine::TypeRegistry registry;
    engine::registerAudioTypes(registry);
    const engine::TypeInfo* info = registry.find("AudioSource");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"clip", "loop", "volume", "playOnAwake", "bus"})
        EXPECT_NE(info->field(field), nullptr) << field;

    source.clip = clipOf(1.0);
    std::string error;
    ASSERT_TRUE(info->operation("Play")->invoke(source, {}, error)) << error;
    ASSERT_TRUE(info->operation("Pause")->invoke(source, {}, error)) << error;
    EXPECT_TRUE(source.isPaused());
    ASSERT_TRUE(info->operation("UnPause")->invoke(source, {}, error)) << error;
    EXPECT_TRUE(source.isPlaying());

    // PlayOneShot by clip id needs the asset store; without one it is a
    // scene error, not a crash.
    engine::LogCapture log;
    const engine::Value id[] = {std::string("sounds/none.wav")};
    // invoke still returns true when the clip cannot be loaded; the failure shows as one logged
    // error.
    ASSERT_TRUE(info->operation("PlayOneShot")->invoke(source, id, error)) << error;
    EXPECT_EQ(log.errorCount(), 1);
    auto& store = world.system<engine::AssetStore>();
    store.put<AudioClip>("sounds/hit.wav",
                         std::make_shared<AudioClip>(AudioClip{"", 0.5, 1000, 1}));
    const engine::Value hit[] = {std::string("sounds/hit.wav")};
    ASSERT_TRUE(info->operation("PlayOneShot")->invoke(source, hit, error)) << error;
    // The resumed clip and the hit; the failed call added no voice.
    EXPECT_EQ(device().voices().size(), 2u);
}

TEST_F(AudioSourceTest, AClipNamedAtLoadPlaysLaterWithoutTouchingTheStore) {
    // A scene or clip event that will call PlayOneShot loads its clip at
    // load: the frame that makes the call reads no file.
    auto& store = world.system<engine::AssetStore>();
    store.put<AudioClip>("sounds/hit.wav",
                         std::make_shared<AudioClip>(AudioClip{"", 0.5, 1000, 1}));
    const engine::Value hit[] = {std::string("sounds/hit.wav")};
    // The source itself keeps the clip for this id, which is what lets the call below work once
    // the store is emptied.
    source.prepareCall("PlayOneShot", hit, store);
    source.prepareCall("PlayOneShot", hit, store);  // named twice, kept once
    source.prepareCall("Play", hit, store);         // not a clip by name
    store.setRoot("");  // forgets every loaded asset: a load now would fail

    engine::TypeRegistry registry;
    engine::registerAudioTypes(registry);
    const engine::TypeInfo* info = registry.find("AudioSource");
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(info->operation("PlayOneShot")->invoke(source, hit, error)) << error;
    EXPECT_EQ(log.errorCount(), 0) << "the call went to the store";
    ASSERT_EQ(device().voices().size(), 1u);

    // A clip that does not load is said when the call is made, not before.
    const engine::Value missing[] = {std::string("sounds/missing.wav")};
    source.prepareCall("PlayOneShot", missing, store);
    EXPECT_EQ(log.errorCount(), 0);
    ASSERT_TRUE(info->operation("PlayOneShot")->invoke(source, missing, error)) << error;
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
