// The settings table at work: values read from a hand-edited file brought
// within range (the rest kept), and a change reaching what plays and moves
// at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "settings/GameSettings.h"
#include "settings/SettingsSchema.h"
#include "support/temp_folder.h"

namespace {

// One step of the world in seconds, at 60 frames per second.
constexpr double kFrame = 1.0 / 60.0;

class StoredSettingsTest : public TempFolderTest {};

// Every file also holds a good volume and a key of another part of the game.
TEST_F(StoredSettingsTest, ABadValueIsClampedOrResetWithOneLineAndTheRestIsKept) {
    struct Case {
        const char* name;
        const char* entry;  // one JSON member
        const char* key;
        int expected;
    };
    // A whole number outside the range moves to the nearest bound, so 250 becomes 100 and -3
    // becomes 0. A value of the wrong type falls back to the row's default instead: 55.5 gives
    // 100, not 55 or 56.
    const Case cases[] = {
        {"above the range", R"("music_volume": 250)", "music_volume", 100},
        {"below the range", R"("reduce_motion": -3)", "reduce_motion", 0},
        {"a step too far", R"("reduce_motion": 3)", "reduce_motion", 2},
        {"a toggle at 7", R"("fullscreen": 7)", "fullscreen", 1},
        {"text", R"("rumble": "yes")", "rumble", 1},
        {"a fraction", R"("effects_volume": 55.5)", "effects_volume", 100},
        {"null", R"("frame_overlay": null)", "frame_overlay", 0},
    };
    for (const auto& c : cases) {
        // The first case writes {"Character": 2, "music_volume": 250, "voices_volume": 40}, so the
        // bad entry sits between two good ones that must survive it.
        const auto file = write("settings.json", std::string("{\"Character\": 2, ") + c.entry +
                                                     ", \"voices_volume\": 40}");
        // The error line is expected, so it is kept off the console while the capture still counts
        // it. Output is switched on again before the checks.
        engine::Log::setStderrEnabled(false);
        engine::LogCapture log;
        engine::World world;
        // The file's settings must be in the world before Load runs, since Load reads and corrects
        // what the world holds.
        world.setSettings(std::make_unique<engine::Settings>(file));
        GameSettings::Of(world).Load();
        engine::Log::setStderrEnabled(true);
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_EQ(log.count(c.key), 1) << c.name << ": the line names the key";
        EXPECT_EQ(GameSettings::Of(world).Get(c.key), c.expected) << c.name;
        EXPECT_EQ(GameSettings::Of(world).Get("voices_volume"), 40) << c.name;
        EXPECT_EQ(world.settings().getInt("Character"), 2) << c.name;
        // Load also applies what it read: the stored 40 arrives in the audio system as 0.4.
        EXPECT_FLOAT_EQ(world.system<engine::AudioSystem>().voicesVolume(), 0.4f) << c.name;
        // The file now reads clean: the clamped value was written back.
        engine::LogCapture again;
        // A second Settings object reads the file from disk, so a correction made only in memory
        // would fail here. The capture is created first so that errors logged while reading count
        // too.
        engine::Settings reread(file);
        ASSERT_TRUE(ClampStoredSettings(reread) == 0 && again.errorCount() == 0) << c.name;
    }
}

TEST(SettingsSchemaTable, EveryRowFitsItsOwnRangeAndPage) {
    for (const SettingRow& row : SettingsSchema()) {
        EXPECT_LE(row.min, row.defaultValue) << row.key;
        EXPECT_LE(row.defaultValue, row.max) << row.key;
        // Comparing addresses finds duplicate keys: the lookup would return the earlier row, and
        // the later one could not be reached.
        EXPECT_EQ(FindSetting(row.key), &row) << row.key << " is covered by an earlier row";
        bool paged = false;
        for (const SettingsPage& page : SettingsPages()) paged = paged || page.name == row.page;
        EXPECT_TRUE(paged) << row.key << ": no page '" << row.page << "'";
        // Only rows of kind Steps need a word for every value from min to max. A bare number as
        // the text means that the value has no name.
        if (row.kind != SettingKind::Steps) continue;
        for (int v = row.min; v <= row.max; ++v)
            EXPECT_NE(row.valueText(v), std::to_string(v)) << row.key << " has no name for " << v;
    }
}

// The spoken flag is what sends a clip to the voices bus. Three seconds is long enough for the
// clip to be still playing after the single frame the test steps.
engine::Asset<engine::AudioClip> clip(const char* id, bool spoken) {
    auto c = std::make_shared<engine::AudioClip>();
    c->length = 3.0;
    c->spoken = spoken;
    return engine::Asset<engine::AudioClip>(c, id);
}

TEST(SettingsApplied, AVolumeReachesOneShotsAlreadyPlaying) {
    engine::World world;
    auto& source = world.createObject("Speaker").addComponent<engine::AudioSource>();
    source.playOneShot(clip("sounds/hit.wav", false));
    source.playOneShot(clip("sounds/voice_boss_come_on.wav", true));
    world.step(kFrame);
    // The cast to a reference throws if the world runs on another device, so the test cannot go on
    // with the wrong one.
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(world.system<engine::AudioSystem>().device());
    ASSERT_EQ(device.voices().size(), 2u);
    // The voices are taken in the order they were started, the hit first and the line second.
    // Their ids are kept so that later checks follow the same two sounds.
    const auto hit = device.voices()[0].id, line = device.voices()[1].id;
    EXPECT_EQ(device.voices()[1].bus, engine::AudioBus::Voices) << "a spoken line is a voice";

    GameSettings& settings = GameSettings::Of(world);
    settings.Set("voices_volume", 30);
    // No step lies between Set and this check, so the change has to reach a playing voice inside
    // Set itself.
    EXPECT_FLOAT_EQ(device.audibleVolume(line), 0.3f) << "while it plays";
    EXPECT_FLOAT_EQ(device.audibleVolume(hit), 1.0f) << "effects keep theirs";
    settings.Set("effects_volume", 50);
    settings.Set("music_volume", 0);
    EXPECT_FLOAT_EQ(device.audibleVolume(hit), 0.5f);
    EXPECT_FLOAT_EQ(device.audibleVolume(line), 0.3f);
    settings.Set("effects_volume", 140);
    EXPECT_EQ(settings.Get("effects_volume"), 100) << "the panel cannot go past the range";
}

// Shake, flashes and slow motion, as each step of reduce motion leaves them.
TEST(SettingsApplied, ReduceMotionScalesShakeFlashesAndSlowMotionAtOnce) {
    struct Case {
        int step;
        float shake;        // of a full shake
        float flash;        // of a full flash's alpha
        double slowMotion;  // the time scale of a fifth-speed slow motion
    };
    // Slow motion moves towards normal speed with each step: 0.2 stays 0.2, then goes halfway to 1
    // (0.2 + 0.8 / 2 = 0.6), then to 1.0, which is no slowing at all. The flash keeps 0.15 at the
    // last step, where the shake is gone completely.
    const Case cases[] = {{0, 1.0f, 1.0f, 0.2}, {1, 0.4f, 0.4f, 0.6}, {2, 0.0f, 0.15f, 1.0}};
    for (const auto& c : cases) {
        // A new world for each case keeps the shake and setting of one case out of the next.
        engine::World world;
        auto& camera = world.createObject("Camera").addComponent<engine::Camera>();
        auto& impulses = world.createObject("Impulses").addComponent<engine::CameraImpulseSource>();
        auto& canvas = world.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& flash = world.createObject("Flash", &canvas);
        flash.addComponent<engine::UIRect>();
        flash.addComponent<engine::UIImage>().flash = true;
        // The same kind of image without the flash mark, there to show that ordinary UI keeps its
        // full alpha.
        auto& plain = world.createObject("Plain", &canvas);
        plain.addComponent<engine::UIRect>();
        plain.addComponent<engine::UIImage>();
        world.step(kFrame);

        GameSettings::Of(world).Set("reduce_motion", c.step);
        impulses.generateImpulse(10);
        world.step(kFrame);
        // An impulse of 10 at step 1 leaves an amplitude of 10 * 0.4 = 4.
        EXPECT_FLOAT_EQ(camera.shakeAmplitude(), 10 * c.shake) << c.step;
        // The overlay list is read after the step that drew it. The flash was created before the
        // plain image and comes first.
        const auto& items = world.system<engine::RenderSystem>().drawList().overlay;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_FLOAT_EQ(items[0].color.a, c.flash) << c.step;
        EXPECT_FLOAT_EQ(items[1].color.a, 1.0f) << c.step << ": only flashes fade";
        EXPECT_DOUBLE_EQ(SlowMotionScale(world, 0.2), c.slowMotion) << c.step;
    }
}

// Fullscreen and the overlay are the window's wishes: the panel sets them,
// and what the window changed itself (F11, F3) is kept as the setting.
TEST(SettingsApplied, TheWindowsOwnChangesAreKept) {
    engine::World world;
    GameSettings& settings = GameSettings::Of(world);
    // Setting to window works at once, with no step before the check below.
    settings.Set("fullscreen", 1);
    EXPECT_TRUE(world.app().fullscreen());
    world.app().setFullscreen(false);   // F11 in the window
    world.app().setFrameOverlay(true);  // F3
    // The other direction needs a step: only then are the window's own changes copied into the
    // settings, as 0 and 1.
    world.step(kFrame);
    EXPECT_EQ(settings.Get("fullscreen"), 0);
    EXPECT_EQ(settings.Get("frame_overlay"), 1);
}

}  // namespace
