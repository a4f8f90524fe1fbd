#pragma once

#include "engine/core/input_action.h"

namespace engine::MenuActions {

// Moving between a menu's buttons, pressing one and going back. The d-pad
// and the left stick move; a pad's Back presses too and Start goes back, as
// on the first menus.
inline constexpr InputAction Up{"MenuUp", "Menu up", "Menu", {"Up"}, {"PadUp", "PadStickUp"}};
inline constexpr InputAction Down{
    "MenuDown", "Menu down", "Menu", {"Down"}, {"PadDown", "PadStickDown"}};
inline constexpr InputAction Left{
    "MenuLeft", "Menu left", "Menu", {"Left"}, {"PadLeft", "PadStickLeft"}};
inline constexpr InputAction Right{
    "MenuRight", "Menu right", "Menu", {"Right"}, {"PadRight", "PadStickRight"}};
inline constexpr InputAction Confirm{
    "MenuConfirm", "Press", "Menu", {"Return", "Keypad Enter"}, {"PadA", "PadBack"}};
inline constexpr InputAction Back{"MenuBack", "Back", "Menu", {"Escape"}, {"PadB", "PadStart"}};

}  // namespace engine::MenuActions
