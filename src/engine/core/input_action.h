#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace engine {

enum class InputDevice { Keyboard, Pad };

// One thing the player does (a punch, the block, moving a menu's focus),
// read through Input instead of a key's name so the player can move it to
// another key or gamepad button:
//
//   inline constexpr engine::InputAction Block{
//       "Block", "Block", "Fight", {"Space"}, {"PadLB", "PadRB"}};
//   if (world().input().action(Block)) ...   // held
//
// Declared once as a constant and added to InputActions so the controls
// list, the settings file ("key.Block", "pad.Block") and content (focus
// groups name their actions) can find it by name. The defaults are key and
// pad-button names (see key_names.h); a binding replaces them with one code.
struct InputAction {
    std::string_view name;   // the settings' name: no spaces
    std::string_view label;  // what the controls list shows
    // Actions of one group are read at the same time, so no key or button
    // serves two of them; another group may reuse it (a pad's A punches in
    // the fight and presses a button in the menus).
    std::string_view group;
    std::array<std::string_view, 2> keys{};  // default keys, "" for none
    std::array<std::string_view, 2> pads{};  // default pad buttons
};

// Every action the game reads, in the order the controls list shows them;
// the menus' own (MenuActions) are there from the start.
class InputActions {
public:
    // An action of the same name is replaced, so adding twice is harmless.
    static void add(const InputAction& action);
    static const std::vector<const InputAction*>& all();
    static const InputAction* find(std::string_view name);

private:
    static std::vector<const InputAction*>& list();
};

}  // namespace engine
