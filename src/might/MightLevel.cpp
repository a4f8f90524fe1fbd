/*
 * Opens a level button's lock overlay once, with the locked flag turning repeat calls away, and
 * switches the assist tag to whatever state it is given.
 */
#include "might/MightLevel.h"
#include "engine/core/describe.h"

void MightLevel::describe(engine::TypeBuilder<MightLevel>& t) {
    t.field("locked", &MightLevel::locked);
    t.field("ui_button_level", &MightLevel::ui_button_level);
    t.field("ui_assisted", &MightLevel::ui_assisted);
    t.operation("Unlocked", &MightLevel::Unlocked);
}

void MightLevel::Unlocked() {
    if (!locked) return;
    locked = false;
    if (ui_button_level) ui_button_level->setActive(true);
    object().setActive(false);
}

void MightLevel::ShowAssisted(bool assisted) {
    if (ui_assisted) ui_assisted->setActive(assisted);
}
