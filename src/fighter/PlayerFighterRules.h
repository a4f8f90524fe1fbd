#pragma once

#include "common/FightEnums.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/ComboTokens.h"
#include "fighter/PlayerFighter.h"

class BossBehaviour;
class Health;
class PunchCollider;

// The frame both player fighters share: the fields every fighter has (its
// animator, state, boss and finish-him flag, the shared animation hashes,
// the combo tokens, the rage meter and the health); a hit taken (a sixth of
// it while blocking, half the shake); the health check (the low-health
// warning once, death once); rage gained until the bar is full, and rage
// mode; block; freezing; and the answers the match and the boss ask of a
// fighter. `F` is the fighter class: it keeps the fields of its own these
// read (damage, audioSource, timeAttack, the fists and attack_coroutine) for
// its scenes, has StopCoroutines(), and befriends this class. Where the two
// differ, F says how:
//   - kRelightFistEffects: rage relights the fist effects whenever they
//     stopped (else they are lit once at its start);
//   - RageStarted(), RageEnded(), Frozen(), Released(): what else F tells
//     the scene at those moments.
// The bodies are in PlayerFighterRules_impl.h, instantiated once beside each
// fighter.
template <class F>
class PlayerFighterRules : public PlayerFighter, public ComboTokens {
public:
    engine::Ref<engine::Animator> animator;  // taken on creation
    PlayerState playerState = PlayerState::Idle;
    // The opponent: the fighter's hurts give it rage and shake by its measure.
    engine::Ref<BossBehaviour> bossBehaviour;
    // Set by the match for its finish-him phase: hits are not taken (and the
    // punching fighter's tokens go to the fatality tracker).
    bool inFinishHim = false;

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

    void Damage(float dam) override;
    void DamageThroughGuard(float dam) override {
        guardBroken_ = true;
        Damage(dam);
        guardBroken_ = false;
    }
    void BreakGuard(float dam, float openTime) override;
    void AddRage(float rag) override;
    void CheckHealth();
    // Block from outside the input dispatch (the scene's buttons).
    void BlockDown();
    void BlockUp();
    // The boss passes the hash of the move state it starts; played 0.2 s later.
    void Move(int anim) override;
    void SetAddRage(float r);
    // Rage mode: tripled damage while the meter drains.
    void StartRage();
    // Its fist effects and rage loop stop; the rage itself runs on.
    void StopRage() override;
    // Frozen: no input, no health check; released, it fights on (unless dead).
    void StartStaticMode() override;
    void FinishStaticMode() override;
    // After `timeatk` seconds both fists are disarmed.
    engine::Routine AttackTime(float timeatk);

    float HitDamage() const override { return self().damage; }
    float RageAdd() const override { return self().rageAdd; }
    bool InRage() const override { return self().Rage; }
    // The bar stays marked full until rage mode ends: running, it waits no more.
    bool RageReady() const override { return preparingRage && !self().Rage; }
    PlayerState State() const override { return playerState; }
    void SetFinishHim(bool on) override { inFinishHim = on; }
    engine::Animator* FighterAnimator() const override { return animator.get(); }

protected:
    // What both fighters describe alike for their scenes: the frame's own
    // fields, the rage meter's, the health's (`unhurt` says what goes
    // without a Health), the shared animation hashes, the operations this
    // class serves, and the animator's contract (`states`, `parameters`).
    static void DescribeFrame(engine::TypeBuilder<F>& t);
    static void DescribeRage(engine::TypeBuilder<F>& t);
    static void DescribeHealth(engine::TypeBuilder<F>& t, const char* unhurt);
    static void DescribeHashes(engine::TypeBuilder<F>& t);
    static void DescribeOperations(engine::TypeBuilder<F>& t);
    static void DescribeAnimator(engine::TypeBuilder<F>& t, std::vector<std::string> states,
                                 std::vector<std::string> parameters = {});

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
    float HealthFill() const;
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
    F& self() { return static_cast<F&>(*this); }
    const F& self() const { return static_cast<const F&>(*this); }
};
