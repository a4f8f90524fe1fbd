#pragma once

#include "common/FightEnums.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
class Animator;
}

// The player's side of a boss fight as the match, the boss and its attacks
// see it: the punching fighter or the shooter. They address the fighter of
// a scene only through this, so either can stand in the same fight; each
// keeps its own fields for the scenes.
class PlayerFighter : public engine::Component {
public:
    // What the fighter tells the match, which listens (the fighter never calls it).
    engine::Signal<> died;
    engine::Signal<FightCue> cue;

    // A blow taken (a sixth of it while blocking).
    virtual void Damage(float dam) = 0;
    // A blow no guard holds against (a blast): taken in full, blocking or not.
    virtual void DamageThroughGuard(float dam) = 0;
    // A blow that breaks a held guard: taken in full, the guard knocked open
    // (no block or punch) for `openTime` seconds. Unguarded, a plain blow.
    virtual void BreakGuard(float dam, float openTime) = 0;
    virtual void AddRage(float rag) = 0;
    virtual void StopRage() = 0;
    // The boss passes the hash of the move state it starts.
    virtual void Move(int anim) = 0;
    // Frozen: no input, no health check; released, it fights on (unless dead).
    virtual void StartStaticMode() = 0;
    virtual void FinishStaticMode() = 0;

    // The damage its fists or shots deal right now (rage multiplies it).
    virtual float HitDamage() const = 0;
    // Its rage gained per hit taken, whether its rage mode runs, and whether
    // a full bar waits to be spent.
    virtual float RageAdd() const = 0;
    virtual bool InRage() const = 0;
    virtual bool RageReady() const = 0;
    // Its state now (Death once it has fallen).
    virtual PlayerState State() const = 0;
    // Set by the match for its finish-him phase: hits are not taken.
    virtual void SetFinishHim(bool on) = 0;
    // Its own animation controller (the match plays its end poses there).
    virtual engine::Animator* FighterAnimator() const = 0;
};
