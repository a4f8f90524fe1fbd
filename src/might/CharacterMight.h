#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "might/MightEnums.h"

// The figure of a might match and its strength meter: taps fill the meter,
// it drains by itself, and the strike (block) breaks the level's object when
// the meter is at or above the limit.
//
// Every tap (a frame in which any punch control went down) counts exactly
// once, in the next fixed step, so the gain per tap is the same on a 30 Hz
// and on a 144 Hz display. Taps and the strike while the game is paused do
// not count.
//
// With the hold-to-tap assist on (setting "might_assist"), taps do not count:
// while any punch control is held the meter fills at `assistFill` instead,
// and the match is marked as won with the assist (`assisted`).
//
// Starts disabled in the scene; the match enables it when its countdown
// begins. Layer 1 of `animator` holds "Might_Idle", "Broke" and
// "Might_Failed"; the float parameter "MightLerp" follows the meter.
class CharacterMight : public engine::Component {
    BB_COMPONENT(CharacterMight)
public:
    using Clip = engine::Asset<engine::AudioClip>;

    engine::Ref<engine::Animator> animator;
    PlayerMightState playerMightState = PlayerMightState::Idle;
    // The meter as a fraction 0..1, recomputed once per frame.
    float mightfield = 0;
    // The meter in meter units, 0..10 after every fixed step.
    float pullmeter = 0;
    float currentpullremove = 0.5f;  // meter units per second, of the latest step
    float pullremovemin = 1;         // meter units per second
    float pullremovemax = 6;         // meter units per second, at a full meter
    float pullmeterforce = 20;       // meter units per second of one fixed step, per tap
    // The strike breaks when mightfield >= mightlimited; the match sets it
    // from the level's object.
    float mightlimited = 1;
    // Meter units per second while a punch control is held with the assist
    // on: it settles above every level's limit (drain 0.6 x meter), so no
    // level needs fast tapping.
    float assistFill = 4;  // meter units per second
    // The assist filled the meter in this match.
    bool assisted = false;
    engine::Ref<engine::AudioSource> audioSource;
    Clip sfx_might_breaking;
    Clip sfx_might_failed;

    static constexpr float kFullMeter = 10;  // meter units

    void StartMight();
    // The strike: breaks or fails, once.
    void CheckBroke();

protected:
    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    void Broke();
    void Failed();
    engine::Routine FailedAnim();

    // Taps seen since the last fixed step.
    int pendingTaps_ = 0;
    // A punch control was held with the assist on in the last frame.
    bool assistHeld_ = false;
};
