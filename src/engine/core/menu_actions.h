#pragma once

#include "engine/core/input_action.h"

namespace engine::MenuActions {

// Moving between a menu's buttons, pressing one and going back. A pad's
// Back presses too and Start goes back, as on the first menus.
inline constexpr InputAction Up{"MenuUp", "Menu up", "Menu", {"Up"}, {"PadUp"}};
inline constexpr InputAction Down{"MenuDown", "Menu down", "Menu", {"Down"}, {"PadDown"}};
inline constexpr InputAction Left{"MenuLeft", "Menu left", "Menu", {"Left"}, {"PadLeft"}};
inline constexpr InputAction Right{"MenuRight", "Menu right", "Menu", {"Right"}, {"PadRight"}};
inline constexpr InputAction Confirm{
    "MenuConfirm", "Press", "Menu", {"Return", "Keypad Enter"}, {"PadA", "PadBack"}};
inline constexpr InputAction Back{"MenuBack", "Back", "Menu", {"Escape"}, {"PadB", "PadStart"}};

}  // namespace engine::MenuActions
