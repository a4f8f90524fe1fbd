/*
 * Carries setting values between the stored settings, the running systems and the code that asks
 * for them. Set clamps a value, stores it, applies it and then raises `changed`; the constructor
 * and Load apply the values without raising it. The language goes its own way: it is stored as a
 * code but read and set as an index into Translation's list. In the Input phase the traffic runs
 * backwards, from the window to the settings. The free functions at the end read the current value
 * on each call and keep no copy.
 */
#include "settings/GameSettings.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/rumble.h"
#include "engine/core/settings.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/render/camera_system.h"
#include "engine/render/render_system.h"
#include "settings/SettingsSchema.h"

#include <algorithm>

namespace {

float Percent(int value) {
    return static_cast<float>(value) / 100.0f;
}

}  // namespace

GameSettings::GameSettings(engine::World& world) : world_(world) {
    ApplyAll();
}

GameSettings& GameSettings::Of(engine::World& world) {
    return world.system<GameSettings>();
}

// For the language this is the index of the one in use, not of the stored code: when the stored
// code has no catalogue, the row still names the language the player sees.
int GameSettings::Get(std::string_view key) const {
    const SettingRow* row = FindSetting(key);
    if (!row) return 0;
    if (row->kind == SettingKind::Language) {
        const auto& words = world_.system<engine::Translation>();
        const auto& all = words.languages();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].code == words.language()) return static_cast<int>(i);
        return 0;
    }
    return row->clamp(world_.settings().getInt(key, row->defaultValue));
}

void GameSettings::Set(std::string_view key, int value) {
    const SettingRow* row = FindSetting(key);
    if (!row) return;
    if (row->kind == SettingKind::Language) {
        auto& words = world_.system<engine::Translation>();
        value = std::clamp(value, 0, Max(key));
        const std::string& code = words.languages()[static_cast<std::size_t>(value)].code;
        // Both must match. While the system's language is in use with nothing stored, picking that
        // same language still counts as a change.
        const bool same = world_.settings().getText(key) == code && words.language() == code;
        world_.settings().setText(key, code);
        if (same) return;
        // Listeners build their texts from Translation, so it has to change before they are told.
        words.setLanguage(code);
        changed.raise(std::string(key), value);
        return;
    }
    value = row->clamp(value);
    // An unset key counts as a change even when the value equals the default. A stored value out
    // of range reads as its clamped one: with a maximum of 100 and 130 stored, Set to 100 is no
    // change, yet the write below still replaces the 130.
    const bool same = world_.settings().hasKey(key) && Get(key) == value;
    world_.settings().setInt(key, value);
    if (same) return;
    Apply(key, value);
    changed.raise(std::string(key), value);
}

int GameSettings::Max(std::string_view key) const {
    const SettingRow* row = FindSetting(key);
    if (!row) return 0;
    if (row->kind == SettingKind::Language)
        return static_cast<int>(world_.system<engine::Translation>().languages().size()) - 1;
    return row->max;
}

void GameSettings::Reset(std::string_view key) {
    if (const SettingRow* row = FindSetting(key)) Set(key, row->defaultValue);
}

void GameSettings::Load() {
    ClampStoredSettings(world_.settings());
    ApplyAll();
}

void GameSettings::ApplyAll() {
    // Apply compares whole keys, so a row whose key ends in '*' has nothing to apply.
    for (const SettingRow& row : SettingsSchema())
        if (!row.key.ends_with('*') && row.kind != SettingKind::Language)
            Apply(row.key, Get(row.key));
    ApplyLanguage();
}

void GameSettings::ApplyLanguage() {
    auto& words = world_.system<engine::Translation>();
    const std::string stored = world_.settings().getText("language");
    bool known = false;
    for (const auto& l : words.languages()) known = known || l.code == stored;
    // An unknown code (a language since removed) is logged once and falls back.
    if (!stored.empty() && !known && stored != refusedLanguage_) {
        // ApplyAll runs from the constructor and again from Load; remembering the refused code
        // keeps a second pass from logging it again. The stored code itself is not overwritten.
        refusedLanguage_ = stored;
        engine::Log::error("settings: no catalogue for the language '" + stored + "'; using " +
                           words.systemLanguage());
    }
    words.setLanguage(known ? stored : words.systemLanguage());
}

// Keys without a line here, such as "rumble" and "press_buffer", need no push: their readers ask
// Get at the moment they matter.
void GameSettings::Apply(std::string_view key, int value) {
    auto& audio = world_.system<engine::AudioSystem>();
    if (key == "music_volume") audio.setMusicVolume(Percent(value));
    if (key == "effects_volume") audio.setEffectsVolume(Percent(value));
    if (key == "voices_volume") audio.setVoicesVolume(Percent(value));
    if (key == "fullscreen") world_.app().setFullscreen(value != 0);
    if (key == "frame_overlay") world_.app().setFrameOverlay(value != 0);
    if (key == "text_size") world_.system<engine::RenderSystem>().setTextScale(Percent(value));
    // Only shake and flash are pushed; the slow-motion share is read by SlowMotionScale when a
    // scale is worked out.
    if (key == "reduce_motion") {
        const MotionComfort comfort = MotionComfortAt(value);
        world_.system<engine::CameraSystem>().setShakeScale(comfort.shake);
        world_.system<engine::RenderSystem>().setFlashScale(comfort.flash);
    }
}

void GameSettings::runPhase(engine::FramePhase phase, engine::World& world) {
    if (phase != engine::FramePhase::Input) return;
    // Set hands a new value to the window at once, so a difference here is taken as the window's
    // own change and the setting follows it. Going through Set also raises `changed`, which
    // updates the row of an open panel.
    if (world.app().fullscreen() != (Get("fullscreen") != 0))
        Set("fullscreen", world.app().fullscreen() ? 1 : 0);
    if (world.app().frameOverlay() != (Get("frame_overlay") != 0))
        Set("frame_overlay", world.app().frameOverlay() ? 1 : 0);
}

// Any step other than 0 and 1, a negative one included, gives the strongest reduction.
MotionComfort MotionComfortAt(int reduceMotion) {
    switch (reduceMotion) {
        case 0:
            return {};
        case 1:
            return {0.4f, 0.4f, 0.5f};
        default:
            // Minimal: no shake or slow motion; a faint flash still marks a hit.
            return {0.0f, 0.15f, 0.0f};
    }
}

MotionComfort MotionComfortOf(engine::World& world) {
    return MotionComfortAt(GameSettings::Of(world).Get("reduce_motion"));
}

bool PressBufferOn(engine::World& world) {
    return GameSettings::Of(world).Get("press_buffer") != 0;
}

void PlayRumble(engine::World& world, float low, float high, double seconds) {
    if (GameSettings::Of(world).Get("rumble") == 0) return;
    world.system<engine::RumbleSystem>().rumble(low, high, seconds);
}

double SlowMotionScale(engine::World& world, double timeScale) {
    const double left = MotionComfortOf(world).slowMotion;
    // Shrinks the distance from normal speed, not the scale itself. For a scale of 0.2, step 0
    // keeps 0.2, step 1 gives 1 - 0.8 * 0.5 = 0.6, and step 2 gives 1, no slow motion.
    return 1.0 - (1.0 - timeScale) * left;
}
