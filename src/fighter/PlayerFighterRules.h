#pragma once

#include "engine/core/describe_fwd.h"
#include "engine/core/routine.h"
#include "fighter/PlayerFighter.h"

// The frame both player fighters share: a hit taken (a sixth of it while
// blocking, half the shake), the health check (the low-health warning once,
// death once), rage gained until the bar is full, and the answers the match
// and the boss ask of a fighter. `F` is the fighter class: it keeps the
// fields these read (healthcomponent, ui_health, ui_damage, rageAdd,
// bossBehaviour, ...) for its scenes, has StopCoroutines() and
// SwitchLayer(hash, layer), and befriends this class. The bodies are in
// PlayerFighterRules_impl.h, instantiated once beside each fighter.
template <class F>
class PlayerFighterRules : public PlayerFighter {
public:
    void Damage(float dam) override;
    void AddRage(float rag) override;
    void CheckHealth();
    // Block from outside the input dispatch (the scene's buttons).
    void BlockDown();
    void BlockUp();
    // The boss passes the hash of the move state it starts; played 0.2 s later.
    void Move(int anim) override;

    float HitDamage() const override { return self().damage; }
    float RageAdd() const override { return self().rageAdd; }
    bool InRage() const override { return self().Rage; }
    void SetFinishHim(bool on) override { self().inFinishHim = on; }
    engine::Animator* FighterAnimator() const override { return self().animator.get(); }

protected:
    // What both fighters describe alike for their scenes: the rage meter's
    // fields, the health's (`unhurt` says what goes without a Health), the
    // shared animation hashes, and the operations this class serves.
    static void DescribeRage(engine::TypeBuilder<F>& t);
    static void DescribeHealth(engine::TypeBuilder<F>& t, const char* unhurt);
    static void DescribeHashes(engine::TypeBuilder<F>& t);
    static void DescribeOperations(engine::TypeBuilder<F>& t);

    float HealthFill() const;
    void SetRageFill();
    // Everything stops (the rage loop and fist effects too), the death poses
    // play, and the match hears of it.
    void Die();
    // The red flash of an unblocked hit.
    engine::Routine DamageAnim();
    engine::Routine DelayedAnimPlayer(int anim);

private:
    F& self() { return static_cast<F&>(*this); }
    const F& self() const { return static_cast<const F&>(*this); }
};
