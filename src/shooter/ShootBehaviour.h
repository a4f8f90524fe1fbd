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
#include "fighter/ComboTokens.h"
#include "shooter/ShootState.h"

class PunchCollider;

// Gun mode of the player's fighter. It sits beside the fighter, shares its
// animator and fists, and while enabled sets the animator's "Gun" so the
// fighter throws no punches; the punch controls fire shots instead (the two
// left ones a left shot, the two right ones a right shot). The scene turns
// gun mode on and off by enabling this component.
//
// An armed collider stays armed until it hits, the next shot, or static
// mode. A fight gives its gun shot colliders of their own, which
// sweep the shot's whole line once (PunchCollider::spentOnMiss): a shot
// aimed at the boss lands at once, and one that touches nothing is spent.
class ShootBehaviour : public engine::Component, public ComboTokens {
    BB_COMPONENT(ShootBehaviour)
public:
    // The combo tokens (_ll, _lr, _hl, _hr, _bl) are ComboTokens'; its shots give none.
    engine::Ref<engine::Animator> animator;       // taken on creation
    PlayerState playerState = PlayerState::Idle;  // only Idle and Static
    engine::Ref<PunchCollider> colliderPunchLeft;
    engine::Ref<PunchCollider> colliderPunchRight;
    ShootState shoot_left = ShootState::idle;
    ShootState shoot_right = ShootState::idle;
    float cooldownTime = 0;  // seconds before a side fires again
    engine::RoutineHandle cooltime_coroutine_l;
    engine::RoutineHandle cooltime_coroutine_r;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Asset<engine::AudioClip> sfx_shot_left;
    engine::Asset<engine::AudioClip> sfx_shot_right;

    // Animation name hashes, computed at construction.
    int _anim_gun;
    int _anim_shoot_left;
    int _anim_shoot_right;

    ShootBehaviour();

    void ShootLeft();
    void ShootRight();
    void startstaticmode();
    void finishstaticmode();
    // Stops the fighter's sound player, whatever it plays.
    void StopRage();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    struct Side;

    void Shoot(const Side& side);
    engine::Routine shoot(ShootState ShootBehaviour::*flag);
    // Disarms both fists.
    void StopCoroutines();
    void SetGun(bool on);
};
