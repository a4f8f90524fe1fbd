#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

// The studio logo scene's script: waits 1 s, plays "intro_logo" with its
// sound, waits `duration`, then loads `scenetoload` directly (no loading
// screen). A name that is no scene leaves the logo on screen.
class Logo_Manager : public engine::Component {
    BB_COMPONENT(Logo_Manager)
public:
    engine::Ref<engine::Animator> animator;
    float duration = 4;  // seconds the logo shows before the next scene
    engine::Ref<engine::AudioSource> audioSource;
    std::string scenetoload;

    static constexpr double kDelay = 1.0;  // seconds before the logo plays

protected:
    void onStart() override;

private:
    engine::Routine ShowLogo();
};
