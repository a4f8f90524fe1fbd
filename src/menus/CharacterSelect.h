#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

// One selectable character of the main menu, set in the scene.
struct CharacterSelect {
    // The figure standing on the menu; shown only while selected. States:
    // anim_name (layer 2), "Relax" (layer 1), "Speak" (layer 3), "Move".
    engine::Ref<engine::Animator> figure;
    engine::Asset<engine::Sprite> sprite_punch;
    // The large picture shown by the menu's selection screen.
    engine::Asset<engine::Sprite> ui_char_select;
    // The character's button in the character panel (the marker goes onto it).
    engine::Ref<engine::SceneObject> ui_char_button;
    // Shown on the menu, and the fight scene's suffix ("GAME " + name).
    std::string name;
    std::string anim_name;
    engine::Asset<engine::AudioClip> sfx_music;
    engine::Asset<engine::AudioClip> sfx_start_voice;
    engine::Asset<engine::AudioClip> sfx_finish_voice;

    static void describe(engine::RecordBuilder<CharacterSelect>& r);
};
