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
#include "fighter/PlayerFighter.h"

class BossBehaviour;
class ControlsManager;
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
class CharacterBehaviour : public PlayerFighter {
    BB_COMPONENT(CharacterBehaviour)

public:
    // The combo tokens (_ll, _lr, _hl, _hr, _bl: ComboTokens), animator,
    // playerState, bossBehaviour, inFinishHim, the shared animation hashes,
    // the fists, timeAttack, damage, attack_coroutine, audioSource and the
    // RAGE and HEALTH fields are PlayerFighter's.
    // Power combos, compared with a tracker's whole current string.
    static constexpr const char* p_fire_combo = "HLHRLR";
    static constexpr const char* p_kick_combo = "HLLLLR";
    static constexpr const char* p_claw_combo = "HLHRHRHL";
    static constexpr const char* p_slap_combo = "LLLLHRHR";

    // MOVEMENT
    engine::Ref<engine::SceneObject> target;  // anchor followed in x and y
    glm::vec3 offset{0.0f};                   // units from the anchor
    float speedmove = 50;                     // units per second

    // COMBAT (the rest is PlayerFighter's)
    float cooldownTime = 0;  // seconds locked in Attack after a punch
    engine::RoutineHandle cooltime_coroutine;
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

    // RAGE: the meter, button, fist effects and sound are PlayerFighter's.
    engine::SceneEvent startrage;
    engine::SceneEvent finishrage;

    // STATIC
    // Raised when the fighter is frozen and released (gun mode holds its fire).
    engine::SceneEvent startstatic;
    engine::SceneEvent finishstatic;

    // Its own animation name hashes.
    int _anim_gun = engine::animHash("Gun");
    int _anim_power_slap = engine::animHash("Arms.Power_Slap");
    int _anim_power_claw = engine::animHash("Arms.Power_Claw");
    int _anim_power_kick = engine::animHash("Arms.Power_Kick");
    int _anim_power_fireball = engine::animHash("Arms.Power_Fireball");

    void PunchLeft();
    void PunchUpLeft();
    void PunchUpRight();
    void PunchRight();

    // After `timeElapsed` seconds the fighter is Idle again.
    engine::Routine CoolDown(float timeElapsed);
    // Cancels the punch timers and disarms both fists and the fireball and kick.
    void StopCoroutines() override;

    // Static mode, block from outside, damage, health and rage: PlayerFighter.

    void PowerFireball();
    void PowerKick();
    void PowerClaw();
    void PowerSlap();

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
    // A punch pressed in the last moment of the cooldown, kept for its end.
    void BufferPunch(const ControlsManager& controls);
    engine::Routine PlayPower(PowerKind power);

    void (CharacterBehaviour::*bufferedPunch_)() = nullptr;
    double cooldownEndsAt_ = 0;  // seconds of scaled time
    bool coolingDown_ = false;   // a punch's cooldown runs

    // Its rage relights the fist effects; it tells the scene of rage and freezing.
    bool RelightsFistEffects() const override { return true; }
    void RageStarted() override { startrage.invoke(); }
    void RageEnded() override { finishrage.invoke(); }
    void Frozen() override { startstatic.invoke(); }
    void Released() override { finishstatic.invoke(); }
};
