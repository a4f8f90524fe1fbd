/*
 * Passes the component's enable callback on to a scene event.
 */
#include "menus/UI_Menu.h"

#include "engine/core/describe.h"

void UI_Menu::describe(engine::TypeBuilder<UI_Menu>& t) {
    t.field("enabled_actions", &UI_Menu::enabled_actions);
}

void UI_Menu::onEnable() {
    enabled_actions.invoke();
}
