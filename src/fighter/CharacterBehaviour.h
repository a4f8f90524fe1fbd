#pragma once

#include <string>

#include <glm/glm.hpp>

#include "common/FightEnums.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/PlayerFighterRules.h"

class BossBehaviour;
class Health;
class Power;
class PunchCollider;
class SimpleComboSystem;

// The player's fighter in the boss fight. Each frame it checks its health,
// follows its anchor and turns at most one sampled input into a punch, a
// block or a power whose combo is complete. A punch arms one fist collider
// for `timeAttack` and locks the fighter in Attack for `cooldownTime`.
//
// The match switches the per-frame hook on after its opening; freezing
// switches it off. Routines (powers, rage, flash, mirrored moves) go on
// while the hook is off.
class CharacterBehaviour : public PlayerFighterRules<CharacterBehaviour> {
    BB_COMPONENT(CharacterBehaviour)
    friend class PlayerFighterRules<CharacterBehaviour>;

public:
    // Combo tokens, one per punch and per block start.
    static constexpr const char* _ll = "LL";
    static constexpr const char* _lr = "LR";
    static constexpr const char* _hl = "HL";
    static constexpr const char* _hr = "HR";
    static constexpr const char* _bl = "BL";
    // Power combos, compared with a tracker's whole current string.
    static constexpr const char* p_fire_combo = "HLHRLR";
    static constexpr const char* p_kick_combo = "HLLLLR";
    static constexpr const char* p_claw_combo = "HLHRHRHL";
    static constexpr const char* p_slap_combo = "LLLLHRHR";

    engine::Ref<engine::Animator> animator;  // taken on creation
    PlayerState playerState = PlayerState::Idle;
    // The opponent: the fighter's hurts give it rage and shake by its measure.
    engine::Ref<BossBehaviour> bossBehaviour;
    // Set by the match for its finish-him phase: tokens go to the fatality
    // tracker and hits are not taken.
    bool inFinishHim = false;

    // MOVEMENT
    engine::Ref<engine::SceneObject> target;  // anchor followed in x and y
    glm::vec3 offset{0.0f};
    float speedmove = 50;  // units per second

    // COMBAT
    engine::Ref<PunchCollider> colliderPunchLeft;
    engine::Ref<PunchCollider> colliderPunchRight;
    float cooldownTime = 0;  // seconds locked in Attack after a punch
    float timeAttack = 0;    // seconds a punching fist stays armed
    float damage = 0.3f;
    engine::RoutineHandle cooltime_coroutine;
    engine::RoutineHandle attack_coroutine;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Asset<engine::AudioClip> sfx_swosh_h;
    engine::Asset<engine::AudioClip> sfx_swosh_l;

    // POWERS
    engine::Ref<SimpleComboSystem> power_combo_x3;
    engine::Ref<SimpleComboSystem> power_combo_x4;
    engine::Ref<engine::Animator> fireball_animator;
    engine::Ref<Power> power_fireball;
    engine::Ref<Power> power_kick;
    engine::Ref<Power> power_claw;
    engine::Ref<Power> power_slap;
    engine::Asset<engine::AudioClip> sfx_power_fireball;
    engine::Asset<engine::AudioClip> sfx_power_kick;
    engine::Asset<engine::AudioClip> sfx_power_claw;
    engine::Asset<engine::AudioClip> sfx_power_slap;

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
    engine::SceneEvent startrage;
    engine::SceneEvent finishrage;

    // STATIC
    // Raised when the fighter is frozen and released (gun mode holds its fire).
    engine::SceneEvent startstatic;
    engine::SceneEvent finishstatic;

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
    int _anim_gun;
    int _anim_combat_idle;
    int _anim_punch_up_right;
    int _anim_punch_up_left;
    int _anim_punch_left;
    int _anim_punch_right;
    int _anim_block_idle;
    int _anim_block;
    int _anim_shake_block;
    int _anim_power_slap;
    int _anim_power_claw;
    int _anim_power_kick;
    int _anim_power_fireball;

    CharacterBehaviour();

    void PunchLeft();
    void PunchUpLeft();
    void PunchUpRight();
    void PunchRight();

    // After `timeElapsed` seconds the fighter is Idle again.
    engine::Routine CoolDown(float timeElapsed);
    // After `timeatk` seconds both fists are disarmed.
    engine::Routine AttackTime(float timeatk);
    // Cancels the punch timers and disarms both fists and the fireball and kick.
    void StopCoroutines();

    void StartStaticMode() override;
    void FinishStaticMode() override;

    void PowerFireball();
    void PowerKick();
    void PowerClaw();
    void PowerSlap();

    // Damage, health and rage (hits, the health check and rage gained: PlayerFighterRules).
    void SetAddRage(float r);
    void StartRage();
    void StopRage() override;

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    struct PunchKind;
    struct PowerKind;

    void Punch(const PunchKind& punch);
    void AddToken(const char* token);
    void StartPower(const PowerKind& power);
    void Follow();
    bool GunRefuses() const;
    void SwitchLayer(int stateHash, int layer);

    // Rage mode: tripled punch damage while the meter drains.
    engine::Routine RageMode(float duration);
    engine::Routine PlayPower(PowerKind power);
};
