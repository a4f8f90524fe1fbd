/*
 * Translates between codes and names in both directions, for keyboard keys and for pad buttons.
 * Letters, digits and F-keys lie in unbroken runs of codes, so their names come from an offset
 * into a table; the remaining keys are searched one by one in kNamedKeys. Pad names are indexed by
 * button number. A code without a name gives an empty view and a name without a code gives
 * kNoCode, and the views returned point into constant tables, so they stay valid.
 */
#include "engine/core/key_names.h"

#include <array>
#include <utility>

#include "engine/core/text_marks.h"

namespace engine {
namespace {

using Entry = std::pair<int, std::string_view>;

// Letters, digits and F-keys are filled in by their runs below.
constexpr std::array<Entry, 58> kNamedKeys = {{
    {40, NK_("Return")},
    {41, NK_("Escape")},
    {42, NK_("Backspace")},
    {43, NK_("Tab")},
    {44, NK_("Space")},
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
    {57, NK_("CapsLock")},
    {70, NK_("PrintScreen")},
    {71, NK_("ScrollLock")},
    {72, NK_("Pause")},
    {73, NK_("Insert")},
    {74, NK_("Home")},
    {75, NK_("PageUp")},
    {76, NK_("Delete")},
    {77, NK_("End")},
    {78, NK_("PageDown")},
    {79, NK_("Right")},
    {80, NK_("Left")},
    {81, NK_("Down")},
    {82, NK_("Up")},
    {83, NK_("Numlock")},
    {84, NK_("Keypad /")},
    {85, NK_("Keypad *")},
    {86, NK_("Keypad -")},
    {87, NK_("Keypad +")},
    {88, NK_("Keypad Enter")},
    {89, NK_("Keypad 1")},
    {90, NK_("Keypad 2")},
    {91, NK_("Keypad 3")},
    {92, NK_("Keypad 4")},
    {93, NK_("Keypad 5")},
    {94, NK_("Keypad 6")},
    {95, NK_("Keypad 7")},
    {96, NK_("Keypad 8")},
    {97, NK_("Keypad 9")},
    {98, NK_("Keypad 0")},
    {99, NK_("Keypad .")},
    {101, NK_("Menu")},
    {117, NK_("Help")},
    {224, NK_("Left Ctrl")},
    {225, NK_("Left Shift")},
    {226, NK_("Left Alt")},
    {227, NK_("Left GUI")},
    {228, NK_("Right Ctrl")},
    {229, NK_("Right Shift")},
    {230, NK_("Right Alt")},
    {231, NK_("Right GUI")},
}};

// A letter's place here is its offset from kFirstLetter: "C" is at 2, so its code is 6.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// "1" gives 30 and "0", at place 9, gives 39.
constexpr std::string_view kDigits = "1234567890";  // 1 first: the keyboard's order
constexpr std::array<std::string_view, 24> kFKeys = {
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
// F1-F12 and F13-F24 lie in two runs.
constexpr int kFirstLetter = 4, kFirstDigit = 30, kFirstF = 58, kFirstF13 = 104;

// Takes a place in kFKeys, counted from 0: 11 (F12) gives 69 and 12 (F13) gives 104. One run would
// not do, as 70 is already PrintScreen.
int fKeyCode(std::size_t i) {
    return i < 12 ? kFirstF + static_cast<int>(i) : kFirstF13 + static_cast<int>(i) - 12;
}

// The place is the button number, which is what the settings store and what the label tables in
// pad_style.cpp are indexed by. Moving an entry would change the meaning of saved bindings, so new
// names belong at the end.
constexpr std::array<std::string_view, 27> kPadNames = {
    "PadA",         "PadB",         "PadX",         "PadY",    "PadBack",    "PadGuide",
    "PadStart",     "PadLS",        "PadRS",        "PadLB",   "PadRB",      "PadUp",
    "PadDown",      "PadLeft",      "PadRight",     "PadMisc", "PadPaddle1", "PadPaddle2",
    "PadPaddle3",   "PadPaddle4",   "PadTouchpad",  "PadLT",   "PadRT",      "PadStickUp",
    "PadStickDown", "PadStickLeft", "PadStickRight"};

}  // namespace

// The inverse of keyScancode. Each range is checked before the subtraction, so the offsets never
// go negative.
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
    // Only one-character names are looked up in the runs, so "F1" is not taken for the letter F
    // and an empty name never reaches name[0]. Case counts: "z" finds nothing. Signs such as "-"
    // fall through to kNamedKeys.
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
    // The negative test comes before the cast, which would turn kNoCode into a huge index.
    if (button < 0 || button >= static_cast<int>(kPadNames.size())) return {};
    return kPadNames[static_cast<std::size_t>(button)];
}

int padButton(std::string_view name) {
    for (std::size_t i = 0; i < kPadNames.size(); ++i)
        if (kPadNames[i] == name) return static_cast<int>(i);
    return kNoCode;
}

}  // namespace engine
