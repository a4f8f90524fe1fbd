#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whose buttons the player holds: the game numbers pad buttons by their
// place (the bottom face button is "PadA" on every pad, key_names.h), and
// each maker prints its own marks there.
//
//   padButtonLabel(PadStyle::PlayStation, padButton("PadRT"))  // "R2"
//   padButtonLabel(PadStyle::Nintendo, padButton("PadA"))      // "B"
enum class PadStyle { Xbox, PlayStation, Nintendo };

// What the pad prints on a button ("A", "LB", "D-pad Up", "Stick Left");
// "" for a code that is no pad button.
std::string padButtonLabel(PadStyle style, int code);

// "Xbox", "PlayStation", "Nintendo"; false for any other name.
std::string_view padStyleName(PadStyle style);
bool padStyleFromName(std::string_view name, PadStyle& style);

}  // namespace engine
