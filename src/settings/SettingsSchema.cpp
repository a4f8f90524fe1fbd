/*
 * Holds the constant tables of settings and panel pages, and applies each setting's range to
 * values. Lookups by key go through FindSetting, which scans the rows in order and returns a
 * pointer into the table, good for the whole run. ClampStoredSettings uses that row to bring
 * stored values into range, and valueText turns a value into the panel's text. Only the Settings
 * object passed in is ever changed.
 */
#include "settings/SettingsSchema.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/translation.h"

namespace {

using K = SettingKind;

// Adding a setting is one row here (its key, then read it with
// GameSettings::Get). Keys are the settings file's; pages are below.
// clang-format off
constexpr SettingRow kRows[] = {
    {"music_volume", N_("MUSIC"), K::Slider, 0, 100, 100, "Sound", 10},
    {"effects_volume", N_("EFFECTS"), K::Slider, 0, 100, 100, "Sound", 10},
    {"voices_volume", N_("VOICES"), K::Slider, 0, 100, 100, "Sound", 10},
    {"language", N_("LANGUAGE"), K::Language, 0, 63, 0, "Screen"},
    {"fullscreen", N_("FULLSCREEN"), K::Toggle, 0, 1, 0, "Screen"},
    {"frame_overlay", N_("FRAME TIMES"), K::Toggle, 0, 1, 0, "Screen"},
    {"reduce_motion", N_("REDUCE MOTION"), K::Steps, 0, 2, 0, "Screen", 1, {N_("OFF"), N_("REDUCED"), N_("MINIMAL")}},
    {"rumble", N_("RUMBLE"), K::Toggle, 0, 1, 1, "Controls"},
    // A punch or shot pressed just before its cooldown ends is kept for it.
    {"press_buffer", N_("PRESS BUFFER"), K::Toggle, 0, 1, 1, "Controls"},
    {"touch_size", N_("BUTTON SIZE"), K::Slider, 50, 150, 100, "Touch", 10},
    {"touch_opacity", N_("OPACITY"), K::Slider, 20, 100, 30, "Touch", 10},
    {"touch_left_handed", N_("LEFT-HANDED"), K::Toggle, 0, 1, 0, "Touch"},
    {"captions", N_("CAPTIONS"), K::Steps, 0, 2, 2, "Accessibility", 1, {N_("OFF"), N_("ON"), N_("WHEN MUTED")}},
    {"caption_size", N_("CAPTION SIZE"), K::Slider, 100, 200, 100, "Accessibility", 25},
    {"text_size", N_("TEXT SIZE"), K::Slider, 100, 150, 100, "Accessibility", 10},
    {"might_assist", N_("MIGHT: HOLD TO TAP"), K::Toggle, 0, 1, 0, "Accessibility"},
};

constexpr SettingsPage kPages[] = {
    {"Sound", N_("SOUND")},
    {"Screen", N_("SCREEN")},
    {"Controls", N_("CONTROLS"), "templates/settings/controls.json"},
    {"Touch", N_("TOUCH"), "templates/settings/touch.json"},
    {"Accessibility", N_("ACCESS")},
};
// clang-format on

}  // namespace

// A trailing '*' is cut off and the rest compared as a prefix, so "key.*" covers "key.jump" but
// not "key"; without it the match must be exact.
bool SettingRow::covers(std::string_view k) const {
    if (key.ends_with('*')) return k.starts_with(key.substr(0, key.size() - 1));
    return k == key;
}

// A row must keep min no greater than max, or std::clamp is undefined. `step` plays no part: a
// touch_size of 73 stays 73.
int SettingRow::clamp(int value) const {
    return std::clamp(value, min, max);
}

std::string SettingRow::valueText(int value) const {
    value = clamp(value);
    switch (kind) {
        case SettingKind::Toggle:
            return value ? N_("ON") : N_("OFF");
        case SettingKind::Steps: {
            // The clamp above keeps the difference at zero or more, so the cast cannot wrap:
            // reduce_motion at 5 becomes 2 and reads MINIMAL. A value without a name shows its
            // number.
            const auto i = static_cast<std::size_t>(value - min);
            if (i < stepNames.size() && !stepNames[i].empty()) return std::string(stepNames[i]);
            return std::to_string(value);
        }
        case SettingKind::Slider:
        case SettingKind::Custom:
        case SettingKind::Language:
            break;
    }
    return std::to_string(value);
}

std::span<const SettingRow> SettingsSchema() {
    return kRows;
}

std::span<const SettingsPage> SettingsPages() {
    return kPages;
}

const SettingRow* FindSetting(std::string_view key) {
    // The first covering row wins, so an exact key must stand above a '*' row that also covers it.
    for (const SettingRow& row : kRows)
        if (row.covers(key)) return &row;
    return nullptr;
}

int ClampStoredSettings(engine::Settings& settings) {
    int changed = 0;
    // A copy: clamping writes back into the map.
    const auto values = settings.values();
    for (const auto& [key, value] : values) {
        const SettingRow* row = FindSetting(key);
        if (!row || row->clamp(value) == value) continue;
        // The nearest end is taken, not the default: a touch_opacity of 5 becomes 20, though its
        // default is 30.
        const int clamped = row->clamp(value);
        engine::Log::error("settings file: '" + key + "' is " + std::to_string(value) +
                           ", outside " + std::to_string(row->min) + ".." +
                           std::to_string(row->max) + "; kept as " + std::to_string(clamped));
        settings.setInt(key, clamped);
        ++changed;
    }
    return changed;
}
