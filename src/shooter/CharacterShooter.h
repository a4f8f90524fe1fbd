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
#include "fighter/PlayerFighterRules.h"
#include "shooter/ShootState.h"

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
class CharacterShooter : public PlayerFighterRules<CharacterShooter> {
    BB_COMPONENT(CharacterShooter)
    friend class PlayerFighterRules<CharacterShooter>;

public:
    // Combo tokens; only the block's reaches the fatality tracker.
    static constexpr const char* _ll = "LL";
    static constexpr const char* _lr = "LR";
    static constexpr const char* _hl = "HL";
    static constexpr const char* _hr = "HR";
    static constexpr const char* _bl = "BL";

    engine::Ref<engine::Animator> animator;  // taken on creation
    PlayerState playerState = PlayerState::Idle;
    // The opponent: the shooter's hurts give it rage and shake by its measure.
    engine::Ref<BossBehaviour> bossBehaviour;
    // Set by the match for its finish-him phase: hits are not taken.
    bool inFinishHim = false;

    // COMBAT
    ShootState shoot_left = ShootState::idle;
    ShootState shoot_right = ShootState::idle;
    float cooldownTime = 0;   // seconds before the left side fires again
    float cooldownTime_ = 0;  // seconds before the right side fires again
    float timeAttack = 0;     // seconds a shot or punch keeps its fist armed
    engine::RoutineHandle cooltime_coroutine_l;
    engine::RoutineHandle cooltime_coroutine_r;
    engine::RoutineHandle attack_coroutine;
    engine::Ref<PunchCollider> colliderPunchLeft;
    engine::Ref<PunchCollider> colliderPunchRight;
    float damage = 0.3f;  // what a shot deals; tripled while rage runs
    engine::Ref<engine::AudioSource> audioSource;
    engine::Asset<engine::AudioClip> sfx_shot_left;
    engine::Asset<engine::AudioClip> sfx_shot_right;

    // RAGE
    engine::Ref<engine::UIImage> ui_rage_field;
    engine::Ref<engine::SceneObject> ui_rage_button;
    bool Rage = false;
    bool preparingRage = false;
    float rageAdd = 3.5f;
    float rageDuration = 5;  // seconds
    float maxRage = 100;
    float currentRageValue = 0;
    engine::Ref<engine::ParticleEffect> ps_punch_l;
    engine::Ref<engine::ParticleEffect> ps_punch_r;
    engine::Asset<engine::AudioClip> sfx_rage;

    // HEALTH
    engine::Ref<Health> healthcomponent;
    float maxHealth = 0;  // taken on creation
    engine::Ref<engine::UIImage> ui_health;
    engine::Ref<engine::UIImage> ui_damage;
    engine::Asset<engine::AudioClip> sfx_danger;
    engine::Asset<engine::AudioClip> sfx_death;
    bool danger = false;
    engine::RoutineHandle damageCoroutine;

    // Animation name hashes, computed at construction.
    int _anim_combat_idle;
    int _anim_punch_up_right;
    int _anim_punch_up_left;
    int _anim_punch_left;
    int _anim_punch_right;
    int _anim_block_idle;
    int _anim_block;
    int _anim_shake_block;

    CharacterShooter();

    void ShootLeft();
    void ShootRight();
    void PunchUpLeft();
    void PunchUpRight();
    // Hits, the health check and rage gained: PlayerFighterRules.
    void SetAddRage(float r);
    void StartRage();
    void StopRage() override;
    void StartStaticMode() override;
    void FinishStaticMode() override;

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    struct Side;
    struct UpperPunch;

    void Shoot(const Side& side);
    void Punch(const UpperPunch& punch);
    engine::Routine shoot(ShootState CharacterShooter::*flag, float cooldown);
    // After `timeatk` seconds both fists are disarmed.
    engine::Routine AttackTime(float timeatk);
    // Disarms both fists and ends the attack window; the shot cooldowns run on.
    void StopCoroutines();
    void SwitchLayer(int stateHash, int layer);
    engine::Routine RageMode(float duration);
};
