#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

// How the panel shows a setting: a toggle (0/1, ON/OFF), a slider (a number,
// moved by `step`), named steps (one name per value, from min up), or custom
// (a page's own widgets show it; the panel makes no row for it), or the
// language (its value is the place of a language in the world's list, kept as
// that language's code; the row shows each language's name in itself).
enum class SettingKind { Toggle, Slider, Steps, Custom, Language };

// One player setting: the one row that both checks the value read from the
// settings file and makes the panel's row. A key ending in '*' covers every
// key it begins ("key.*": every key binding).
struct SettingRow {
    std::string_view key;
    std::string_view label;  // shown on the panel
    SettingKind kind = SettingKind::Toggle;
    int min = 0;
    int max = 1;
    int defaultValue = 0;
    std::string_view page;                        // SettingsPage::name
    int step = 1;                                 // sliders: one press of < or >
    std::array<std::string_view, 4> stepNames{};  // steps: the name of min, min + 1, ...

    bool covers(std::string_view k) const;
    int clamp(int value) const;
    // What the panel shows for `value`: "ON", "70", "REDUCED".
    std::string valueText(int value) const;
};

// A page of the panel, in tab order. A page with its own widgets names the
// template the panel copies onto it (below its rows); a page with neither
// rows nor a template shows no tab.
struct SettingsPage {
    std::string_view name;
    std::string_view title;         // the tab's label
    std::string_view content = {};  // a template id, e.g. "templates/settings/controls.json"
};

// The table of every setting and every page.
std::span<const SettingRow> SettingsSchema();
std::span<const SettingsPage> SettingsPages();

// The row that covers `key`; null when none does.
const SettingRow* FindSetting(std::string_view key);

// Brings every stored value of the schema within its range (one logged line
// for each value changed, which is written back); other keys are left alone.
// Returns how many values changed.
int ClampStoredSettings(engine::Settings& settings);
