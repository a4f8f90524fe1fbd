/*
 * Keeps the program's one list of actions as pointers, so an added action must outlive every later
 * lookup; InputBindings walks the list to load, save and find clashes.
 */
#include "engine/core/input_action.h"

#include <algorithm>

#include "engine/core/menu_actions.h"

namespace engine {

std::vector<const InputAction*>& InputActions::list() {
    // Built on first use, so add may run from another file's static initialisers.
    static std::vector<const InputAction*> actions = {&MenuActions::Up,      &MenuActions::Down,
                                                      &MenuActions::Left,    &MenuActions::Right,
                                                      &MenuActions::Confirm, &MenuActions::Back};
    return actions;
}

void InputActions::add(const InputAction& action) {
    auto& actions = list();
    auto same = std::find_if(actions.begin(), actions.end(),
                             [&](const InputAction* a) { return a->name == action.name; });
    // A replacement takes the old one's slot, so the list keeps its order.
    if (same != actions.end())
        *same = &action;
    else
        actions.push_back(&action);
}

const std::vector<const InputAction*>& InputActions::all() {
    return list();
}

const InputAction* InputActions::find(std::string_view name) {
    for (const InputAction* a : list())
        if (a->name == name) return a;
    return nullptr;
}

}  // namespace engine
