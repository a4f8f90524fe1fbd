#pragma once

#include "engine/core/input_action.h"

// The fight's controls, as the player can rebind them. The defaults are the
// keys the game has always used; a gamepad's face buttons are the four
// punches, either shoulder blocks, the triggers are rage and the fatality.
namespace FightActions {

inline constexpr engine::InputAction PunchHighLeft{
    "PunchHighLeft", "High left punch", "Fight", {"Z"}, {"PadX"}};
inline constexpr engine::InputAction PunchLowLeft{
    "PunchLowLeft", "Low left punch", "Fight", {"X"}, {"PadA"}};
inline constexpr engine::InputAction PunchLowRight{
    "PunchLowRight", "Low right punch", "Fight", {"N"}, {"PadB"}};
inline constexpr engine::InputAction PunchHighRight{
    "PunchHighRight", "High right punch", "Fight", {"M"}, {"PadY"}};
inline constexpr engine::InputAction Block{
    "Block", "Block", "Fight", {"Space"}, {"PadLB", "PadRB"}};
inline constexpr engine::InputAction Rage{"Rage", "Rage", "Fight", {"S"}, {"PadRT"}};
inline constexpr engine::InputAction Fatality{"Fatality", "Fatality", "Fight", {"F"}, {"PadLT"}};
inline constexpr engine::InputAction Pause{"Pause", "Pause", "Fight", {"Escape"}, {"PadStart"}};

// The four punches in the fighter's order: high left, low left, low right, high right.
inline constexpr const engine::InputAction* Punches[] = {&PunchHighLeft, &PunchLowLeft,
                                                         &PunchLowRight, &PunchHighRight};

// Adds them to engine::InputActions (the controls list, the settings).
void Register();

}  // namespace FightActions
