#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"

// Declares the fatality's content; no code reads it (the match keeps its own
// fatality fields).
class OnFatality : public engine::Component {
    BB_COMPONENT(OnFatality)
public:
    // Both constants hold the same text and, unlike the members below, are not bound in
    // describe().
    static constexpr const char* _fatality_head = "ADWANCKYRS";
    static constexpr const char* _fatality_heart = "ADWANCKYRS";

    float timeFatality = 0;         // seconds
    float currentTimeFatality = 0;  // seconds
    engine::Ref<engine::SceneObject> sprite_background;
    engine::Ref<engine::SceneObject> ui_blood_screen;
    engine::Asset<engine::AudioClip> sfx_fatality;
    engine::Asset<engine::AudioClip> music_fatality;
    std::string _fatality_code;
    engine::SceneEvent fatalityactions;
};
