#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

class BossBehaviour;

// The boss's warning before each of its attacks: a wind-up pose (with its
// glint) and a sound, started `leadTime` seconds before the attack lands so
// that a player can block by reacting to it. It only watches the boss's own
// clocks, the punch rhythm of the attack state, a pending counter punch
// and the rage's attack rhythm, and changes nothing the fight depends on.
//
// It sits on the boss's object after BossBehaviour, so it reads the clocks
// the boss has just advanced. A wind-up whose attack cannot come (the attack
// phase ends first) is not shown.
class BossWindUp : public engine::Component {
    BB_COMPONENT(BossWindUp)
public:
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::Animator> animator;  // the boss's controller
    float leadTime = 0.4f;                   // seconds from the wind-up to the attack landing
    float punchTravel = 0.1f;        // seconds from a punch's launch to its hit (the pool's pop)
    float rageAttackTravel = 0.15f;  // seconds from a rage attack event to its hit
    float fadeTime = 0.05f;          // seconds of cross-fade into the wind-up pose
    std::string windUpState = "Arms.WindUp";          // in the attack state
    std::string rageWindUpState = "Arms.RageWindUp";  // while the rage attacks
    // One pose per rage attack, in the order the rage's mix raises them (round and
    // round, counted over the whole fight); empty: rageWindUpState for every one.
    std::vector<std::string> rageWindUpStates;
    // Seconds each of those wind-ups leads its attack by (a heavy blow winds up
    // longer); empty, or fewer than the poses: leadTime.
    std::vector<float> rageLeadTimes;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Asset<engine::AudioClip> sfx_windup;

    int windUps = 0;         // wind-ups shown so far
    std::string lastWindUp;  // the pose of the latest one

protected:
    void onUpdate() override;

private:
    enum class Rhythm { None, Punches, Counter, Rage };
    void WindUp(const std::string& state);
    // The mix's position of the rage attack coming after `rageAttacks`; -1: no mix.
    int RagePosition(int rageAttacks) const;

    Rhythm rhythm_ = Rhythm::None;
    float lastClock_ = 0;  // seconds: the rhythm's clock last frame
    bool warned_ = false;  // this attack's wind-up was shown
};
