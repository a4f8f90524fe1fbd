#include "engine/core/key_names.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using Entry = std::pair<int, std::string_view>;

// Letters, digits and F-keys are filled in by their runs below.
constexpr std::array<Entry, 58> kNamedKeys = {{
    {40, "Return"},
    {41, "Escape"},
    {42, "Backspace"},
    {43, "Tab"},
    {44, "Space"},
    {45, "-"},
    {46, "="},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {50, "#"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {57, "CapsLock"},
    {70, "PrintScreen"},
    {71, "ScrollLock"},
    {72, "Pause"},
    {73, "Insert"},
    {74, "Home"},
    {75, "PageUp"},
    {76, "Delete"},
    {77, "End"},
    {78, "PageDown"},
    {79, "Right"},
    {80, "Left"},
    {81, "Down"},
    {82, "Up"},
    {83, "Numlock"},
    {84, "Keypad /"},
    {85, "Keypad *"},
    {86, "Keypad -"},
    {87, "Keypad +"},
    {88, "Keypad Enter"},
    {89, "Keypad 1"},
    {90, "Keypad 2"},
    {91, "Keypad 3"},
    {92, "Keypad 4"},
    {93, "Keypad 5"},
    {94, "Keypad 6"},
    {95, "Keypad 7"},
    {96, "Keypad 8"},
    {97, "Keypad 9"},
    {98, "Keypad 0"},
    {99, "Keypad ."},
    {101, "Menu"},
    {117, "Help"},
    {224, "Left Ctrl"},
    {225, "Left Shift"},
    {226, "Left Alt"},
    {227, "Left GUI"},
    {228, "Right Ctrl"},
    {229, "Right Shift"},
    {230, "Right Alt"},
    {231, "Right GUI"},
}};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";  // 1 first: the keyboard's order
constexpr std::array<std::string_view, 24> kFKeys = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
// F1-F12 and F13-F24 lie in two runs.
constexpr int kFirstLetter = 4, kFirstDigit = 30, kFirstF = 58, kFirstF13 = 104;

int fKeyCode(std::size_t i) {
    return i < 12 ? kFirstF + static_cast<int>(i) : kFirstF13 + static_cast<int>(i) - 12;
}

constexpr std::array<std::string_view, 27> kPadNames = {
    "PadA",         "PadB",         "PadX",         "PadY",    "PadBack",    "PadGuide",
    "PadStart",     "PadLS",        "PadRS",        "PadLB",   "PadRB",      "PadUp",
    "PadDown",      "PadLeft",      "PadRight",     "PadMisc", "PadPaddle1", "PadPaddle2",
    "PadPaddle3",   "PadPaddle4",   "PadTouchpad",  "PadLT",   "PadRT",      "PadStickUp",
    "PadStickDown", "PadStickLeft", "PadStickRight"};

}  // namespace

std::string_view keyName(int code) {
    if (code >= kFirstLetter && code < kFirstLetter + 26)
        return kLetters.substr(static_cast<std::size_t>(code - kFirstLetter), 1);
    if (code >= kFirstDigit && code < kFirstDigit + 10)
        return kDigits.substr(static_cast<std::size_t>(code - kFirstDigit), 1);
    if (code >= kFirstF && code < kFirstF + 12)
        return kFKeys[static_cast<std::size_t>(code - kFirstF)];
    if (code >= kFirstF13 && code < kFirstF13 + 12)
        return kFKeys[12 + static_cast<std::size_t>(code - kFirstF13)];
    for (const auto& [c, name] : kNamedKeys)
        if (c == code) return name;
    return {};
}

int keyScancode(std::string_view name) {
    if (name.size() == 1) {
        if (auto i = kLetters.find(name[0]); i != std::string_view::npos)
            return kFirstLetter + static_cast<int>(i);
        if (auto i = kDigits.find(name[0]); i != std::string_view::npos)
            return kFirstDigit + static_cast<int>(i);
    }
    for (std::size_t i = 0; i < kFKeys.size(); ++i)
        if (kFKeys[i] == name) return fKeyCode(i);
    for (const auto& [c, n] : kNamedKeys)
        if (n == name) return c;
    return kNoCode;
}

std::string_view padButtonName(int button) {
    if (button < 0 || button >= static_cast<int>(kPadNames.size())) return {};
    return kPadNames[static_cast<std::size_t>(button)];
}

int padButton(std::string_view name) {
    for (std::size_t i = 0; i < kPadNames.size(); ++i)
        if (kPadNames[i] == name) return static_cast<int>(i);
    return kNoCode;
}

}  // namespace engine
