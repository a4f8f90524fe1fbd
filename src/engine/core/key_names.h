#pragma once

#include <string_view>

namespace engine {

// Keys by scancode: the key's place on the keyboard, whatever letter the
// layout prints on it. Codes are USB HID usage numbers (the window's
// scancodes use the same numbers), names are the ones Input reads ("Z",
// "Space", "Keypad Enter"); a bound key is stored by its code.
//
// Gamepad buttons by number, in the window's game-controller order (A 0,
// B 1, X 2, Y 3, Back 4 ... d-pad 11-14), with the two triggers after the
// buttons as 21 and 22 and the left stick's four directions as 23-26; Input
// reads them by their own names ("PadA", "PadLB", "PadLT", "PadStickUp"),
// beside the keys.
constexpr int kNoCode = -1;

// "" when the code is not a key the game knows.
std::string_view keyName(int scancode);
// kNoCode when no key has that name.
int keyScancode(std::string_view name);

std::string_view padButtonName(int button);
int padButton(std::string_view name);

}  // namespace engine
