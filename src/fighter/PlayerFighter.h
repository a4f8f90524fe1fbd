#pragma once

#include <string>
#include <vector>

#include "common/FightEnums.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/ComboTokens.h"

class BossBehaviour;
class Health;
class PunchCollider;

// The player's side of a boss fight: the punching fighter or the shooter.
// The match, the boss and its attacks address the fighter of a scene only
// through this class, so either can stand in the same fight.
//
// It holds what both fighters share: their fields (animator, state, boss,
// finish-him flag, fists, damage, the shared animation hashes, the combo
// tokens, the rage meter and the health); a hit taken (a sixth of it while
// blocking, half the shake); the health check (the low-health warning once,
// death once); rage gained until the bar is full, and rage mode; block;
// freezing; and the answers the match and the boss ask of a fighter.
// A fighter overrides only the hooks where it differs (StopCoroutines,
// RelightsFistEffects, RageStarted, RageEnded, Frozen, Released).
class PlayerFighter : public engine::Component, public ComboTokens {
public:
    // What the fighter tells the match, which listens (the fighter never calls it).
    engine::Signal<> died;
    engine::Signal<FightCue> cue;

    engine::Ref<engine::Animator> animator;  // taken on creation
    PlayerState playerState = PlayerState::Idle;
    // The opponent: the fighter's hurts give it rage and shake by its measure.
    engine::Ref<BossBehaviour> bossBehaviour;
    // Set by the match for its finish-him phase: hits are not taken (and the
    // punching fighter's tokens go to the fatality tracker).
    bool inFinishHim = false;

    // COMBAT, the part both fighters share.
    engine::Ref<PunchCollider> colliderPunchLeft;
    engine::Ref<PunchCollider> colliderPunchRight;
    float timeAttack = 0;  // seconds a punching fist (or a shot) stays armed
    float damage = 0.3f;   // what a punch or shot deals; tripled while rage runs
    engine::RoutineHandle attack_coroutine;
    engine::Ref<engine::AudioSource> audioSource;  // plays the rage loop

    // Animation name hashes both fighters play.
    int _anim_combat_idle = engine::animHash("Arms.Idle");
    int _anim_punch_up_right = engine::animHash("Arms.Punch_Up_Right");
    int _anim_punch_up_left = engine::animHash("Arms.Punch_Up_Left");
    int _anim_punch_left = engine::animHash("Arms.Punch_Left");
    int _anim_punch_right = engine::animHash("Arms.Punch_Right");
    int _anim_block_idle = engine::animHash("Block.Idle");
    int _anim_block = engine::animHash("Block.Block");
    int _anim_shake_block = engine::animHash("Block.Shake_Block");
    int _anim_guard_broken = engine::animHash("Block.Guard_Broken");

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
    // An unblocked hit knocks the fighter back: no punch or block for a moment.
    float recoilTime = 0;  // seconds; 0: no recoil
    float recoilKick = 0;  // design px the fighter is pushed down (it follows back)
    engine::Ref<engine::ParticleEffect> ps_block;        // the spark of a hit taken on the guard
    engine::Ref<engine::ParticleEffect> ps_guard_break;  // the crack of a guard knocked open

    // A blow taken (a sixth of it while blocking).
    void Damage(float dam);
    // A blow no guard holds against (a blast): taken in full, blocking or not.
    void DamageThroughGuard(float dam) {
        guardBroken_ = true;
        Damage(dam);
        guardBroken_ = false;
    }
    // A blow that breaks a held guard: taken in full, the guard knocked open
    // (no block or punch) for `openTime` seconds. Unguarded, a plain blow.
    void BreakGuard(float dam, float openTime);
    void AddRage(float rag);
    void CheckHealth();
    // Lifts the health to `floor` when it is below, and redraws the bar.
    void HoldHealthAbove(float floor);
    // Block from outside the input dispatch (the scene's buttons).
    void BlockDown();
    void BlockUp();
    // The boss passes the hash of the move state it starts; played 0.2 s later.
    void Move(int anim);
    void SetAddRage(float r);
    // Rage mode: tripled damage while the meter drains.
    void StartRage();
    // Its fist effects and rage loop stop; the rage itself runs on.
    void StopRage();
    // Frozen: no input, no health check; released, it fights on (unless dead).
    void StartStaticMode();
    void FinishStaticMode();
    // After `timeatk` seconds both fists are disarmed.
    engine::Routine AttackTime(float timeatk);
    // Cancels what the fighter's attack runs (at least: both fists disarm
    // and the attack window ends).
    virtual void StopCoroutines() { EndAttackWindow(); }

    // The damage its fists or shots deal right now (rage multiplies it).
    float HitDamage() const { return damage; }
    // Its rage gained per hit taken, whether its rage mode runs, and whether
    // a full bar waits to be spent.
    float RageAdd() const { return rageAdd; }
    bool InRage() const { return Rage; }
    // The bar stays marked full until rage mode ends: running, it waits no more.
    bool RageReady() const { return preparingRage && !Rage; }
    // Its state now (Death once it has fallen).
    PlayerState State() const { return playerState; }
    // Set by the match for its finish-him phase: hits are not taken.
    void SetFinishHim(bool on) { inFinishHim = on; }
    // Its own animation controller (the match plays its end poses there).
    engine::Animator* FighterAnimator() const { return animator.get(); }

protected:
    // What both fighters describe alike for their scenes: the frame's own
    // fields, the rage meter's, the health's (`unhurt` says what goes
    // without a Health), the shared animation hashes, the operations this
    // class serves, and the animator's contract (`states`, `parameters`).
    // Bodies in PlayerFighter_describe.h, for the fighters' describe().
    template <class F>
    static void DescribeFrame(engine::TypeBuilder<F>& t);
    template <class F>
    static void DescribeRage(engine::TypeBuilder<F>& t);
    template <class F>
    static void DescribeHealth(engine::TypeBuilder<F>& t, const char* unhurt);
    template <class F>
    static void DescribeHashes(engine::TypeBuilder<F>& t);
    template <class F>
    static void DescribeOperations(engine::TypeBuilder<F>& t);
    template <class F>
    static void DescribeAnimator(engine::TypeBuilder<F>& t, std::vector<std::string> states,
                                 std::vector<std::string> parameters = {});

    // The animator's layers the arms and the guard play on.
    static constexpr int kArmsLayer = 1;
    static constexpr int kBlockLayer = 2;
    static void Disarm(const engine::Ref<PunchCollider>& fist);

    // Where the fighters differ.
    // Rage relights the fist effects whenever they stopped (else they are
    // lit once at its start).
    virtual bool RelightsFistEffects() const { return false; }
    // What else the fighter tells the scene at those moments.
    virtual void RageStarted() {}
    virtual void RageEnded() {}
    virtual void Frozen() {}
    virtual void Released() {}

    // On creation: the own animator (`who` names the fighter in the message
    // when there is none) and the health at the start.
    void TakeAnimatorAndHealth(const char* who);
    // The guard goes up (the fists disarm) or down, on both layers.
    void GuardUp();
    void GuardDown();
    void SwitchLayer(int stateHash, int layer);
    // A punch is refused while attacking, blocking, frozen or dead (death is
    // final: a scene control must not bring a dead fighter back to Attack).
    bool PunchRefused() const;
    // The punch thrown: Attack, the arms play `anim`, `armed` carries
    // `attack` for timeAttack and the other fist disarms.
    void ThrowPunch(int anim, const engine::Ref<PunchCollider>& armed,
                    const engine::Ref<PunchCollider>& other, AttackState attack);
    // Both fists disarm and the attack window ends.
    void EndAttackWindow();
    // A press now comes in the last moment before `endsAt` (seconds of
    // scaled time, a cooldown's end) and the player keeps such presses for it.
    bool InPressBuffer(double endsAt);
    float HealthFill() const;
    void UpdateHealthBar();
    void SetRageFill();
    // Everything stops (the rage loop and fist effects too), the death poses
    // play, and the match hears of it.
    void Die();
    // The red flash of an unblocked hit.
    engine::Routine DamageAnim();
    engine::Routine Recoil(float duration);
    engine::Routine DelayedAnimPlayer(int anim);
    engine::Routine RageMode(float duration);
    void StopRageEffects();

private:
    bool guardBroken_ = false;  // the blow being taken ignores the guard
};
