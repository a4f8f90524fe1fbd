/*
 * Describes the component's instance fields to the engine by name, marking the two times as
 * seconds; the two static code strings are not among them.
 */
#include "fighter/OnFatality.h"

#include "engine/core/describe.h"

void OnFatality::describe(engine::TypeBuilder<OnFatality>& t) {
    t.field("timeFatality", &OnFatality::timeFatality).unit("s");
    t.field("currentTimeFatality", &OnFatality::currentTimeFatality).unit("s");
    t.field("sprite_background", &OnFatality::sprite_background);
    t.field("ui_blood_screen", &OnFatality::ui_blood_screen);
    t.field("sfx_fatality", &OnFatality::sfx_fatality);
    t.field("music_fatality", &OnFatality::music_fatality);
    t.field("_fatality_code", &OnFatality::_fatality_code);
    t.field("fatalityactions", &OnFatality::fatalityactions);
}
