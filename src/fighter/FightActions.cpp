/*
 * Hands the four punches, block, rage, fatality and pause to the engine's action list.
 */
#include "fighter/FightActions.h"

namespace FightActions {

void Register() {
    for (const engine::InputAction* a : Punches) engine::InputActions::add(*a);
    for (const engine::InputAction* a : {&Block, &Rage, &Fatality, &Pause})
        engine::InputActions::add(*a);
}

}  // namespace FightActions
