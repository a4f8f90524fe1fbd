#pragma once

#include "common/FightEnums.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/PlayerFighter.h"
#include "shooter/ShootState.h"

class ControlsManager;
class BossBehaviour;
class Health;
class PunchCollider;

// The player's fighter of the shooting fight. It stands still and fires a
// left shot (Z) and a right shot (M), each side with a cooldown of its own,
// so both can be in the air at once; it blocks on the block control and
// spends a full rage bar on the S key. A shot arms one fist collider for
// `timeAttack` and leaves `playerState` alone.
//
// Like the punching fighter it tells the match what happened (death, rage,
// danger) through its events, and the match freezes and releases it.
class CharacterShooter : public PlayerFighter {
    BB_COMPONENT(CharacterShooter)

public:
    // The combo tokens (ComboTokens; only the block's reaches the fatality
    // tracker), animator, playerState, bossBehaviour, inFinishHim, the
    // animation hashes, the fists, timeAttack (how long a shot or punch keeps
    // its fist armed), damage (what a shot deals), attack_coroutine,
    // audioSource and the RAGE and HEALTH fields are PlayerFighter's.

    // COMBAT
    ShootState shoot_left = ShootState::idle;
    ShootState shoot_right = ShootState::idle;
    float cooldownTime = 0;   // seconds before the left side fires again
    float cooldownTime_ = 0;  // seconds before the right side fires again
    engine::RoutineHandle cooltime_coroutine_l;
    engine::RoutineHandle cooltime_coroutine_r;
    engine::Asset<engine::AudioClip> sfx_shot_left;
    engine::Asset<engine::AudioClip> sfx_shot_right;

    void ShootLeft();
    void ShootRight();
    void PunchUpLeft();
    void PunchUpRight();
    // Hits, the health check, rage, block from outside and static mode:
    // PlayerFighter. Its StopCoroutines is PlayerFighter's: both fists
    // disarm and the attack window ends; the shot cooldowns run on.

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void BufferShots(const ControlsManager& controls);
    double leftEndsAt_ = 0;  // seconds: the left side's cooldown ends
    double rightEndsAt_ = 0;
    bool bufferedLeft_ = false;  // a press kept for the end of its cooldown
    bool bufferedRight_ = false;
    struct Side;
    struct UpperPunch;

    void Shoot(const Side& side);
    void Punch(const UpperPunch& punch);
    engine::Routine shoot(ShootState CharacterShooter::*flag, float cooldown);
    // Its rage lights the muzzles once; it tells the scene nothing more
    // (PlayerFighter's hooks as they are).
};
