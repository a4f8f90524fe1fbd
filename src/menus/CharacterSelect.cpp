/*
 * Ties the fields of a selectable character to the names under which the scene sets them.
 */
#include "menus/CharacterSelect.h"

#include "engine/core/describe.h"

// These strings are separate from the member names: renaming a member leaves them alone, while
// changing a string must be matched in the scenes that use it.
void CharacterSelect::describe(engine::RecordBuilder<CharacterSelect>& r) {
    r.field("figure", &CharacterSelect::figure);
    r.field("sprite_punch", &CharacterSelect::sprite_punch);
    r.field("ui_char_select", &CharacterSelect::ui_char_select);
    r.field("ui_char_button", &CharacterSelect::ui_char_button);
    r.field("name", &CharacterSelect::name);
    r.field("anim_name", &CharacterSelect::anim_name);
    r.field("sfx_music", &CharacterSelect::sfx_music);
    r.field("sfx_start_voice", &CharacterSelect::sfx_start_voice);
    r.field("sfx_finish_voice", &CharacterSelect::sfx_finish_voice);
}
