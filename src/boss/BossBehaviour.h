#pragma once

#include <array>
#include <vector>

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
#include "engine/core/signal.h"
#include "engine/ui/ui_image.h"

class PlayerFighter;
class DamageBehaviour;
class Health;

// The opponent of the boss fight: behaviour states with a weighted draw,
// movement between waypoints, punches, damage and death, resurrections,
// the fatality's entry points and its own rage with slow motion.
//
// Starts disabled in the scene; the match's opening enables it and Death()
// disables it again. Its routines run on while it is disabled.
class BossBehaviour : public engine::Component {
    BB_COMPONENT(BossBehaviour)
public:
    engine::Ref<engine::Animator> animator;
    BossState bossState = BossState::Idle;

    // What the boss tells the match, which listens (the boss never calls it).
    engine::Signal<int> hitLanded;  // a blow landed: points for the open hit chain
    engine::Signal<> blocked;       // a guarded blow: the open chain closes
    engine::Signal<> defeated;      // the final blow: the finish-him phase opens
    engine::Signal<> bloodScreen;   // the fatality's blood, from its clip
    engine::Signal<FightCue> cue;

    // Movement.
    float speedMove = 1;                   // units per second toward the current waypoint
    float maxRangeMoveX = 3;               // units
    float maxRangeMoveY = 0.5f;            // units: half-height of each waypoint's vertical jitter
    float maxDurationMove = 1;             // seconds at most toward one waypoint
    float currentDurationMove = 0;         // seconds
    float currentDistanceToDirection = 0;  // units
    engine::Ref<engine::SceneObject> currentWaypoint;
    glm::vec2 waypointPosition{0.0f, 0.0f};  // units
    // Index 0 rests (idle animation), 1 is reached moving left, 2 moving right.
    std::vector<engine::Ref<engine::SceneObject>> waypoints;

    // Health.
    engine::Ref<Health> health;
    float maxhealth = 120;  // health that fills the bar; independent of the start health
    engine::Ref<engine::UIImage> ui_health;
    float damage = 1.5f;  // damage of each punch; the rage swaps in ragedamage
    bool danger = false;
    bool resurrection = false;
    int count_resurrection = 2;
    float health_resurrection = 20;  // divided by current_count_res at each rising
    float durationResTime = 2;       // seconds
    int current_count_res = 0;
    engine::SceneEvent startresaction;
    engine::SceneEvent resurrectionaction;
    engine::SceneEvent finishresaction;
    // Raised by the final defeat blow, as the finish-him phase opens.
    engine::SceneEvent finish_him_action;

    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<DamageBehaviour> damageBehaviour;
    engine::Ref<engine::SceneObject> head;

    // States.
    int durationState = 0;           // whole seconds of the current phase
    float currentDurationState = 0;  // seconds
    float timeAttack = 0;            // seconds
    float delayedAttack = 0.5f;      // seconds between punches in Attack
    int cameraShake = 0;             // shake when the boss's attacks reach the fighter
    engine::Ref<engine::SceneObject> punch_left_pos;
    engine::Ref<engine::SceneObject> punch_right_pos;
    engine::RoutineHandle damage_coroutine;
    engine::RoutineHandle headmove_coroutine;

    // Tactics against a fighter who only mashes; 0 turns each one off.
    int guardAfterHits = 0;     // blows landed within guardWindow that raise his guard (at most 8)
    float guardWindow = 1;      // seconds
    float guardTime = 1.5f;     // seconds the raised guard holds
    float counterDamage = 0;    // a punch back at a blow thrown into his guard
    float counterDelay = 0.5f;  // seconds from the blocked blow to the counter's launch
    float counterCooldown = 1.2f;  // seconds from one counter's launch to the next blocked blow
    float counterIn = -1;          // seconds until the pending counter is thrown; below 0: none
    // A punch of his that the fighter blocks leaves him open: he stops
    // attacking, cannot raise a guard, and blows land harder for a while.
    float punishTime = 0;    // seconds
    float punishDamage = 1;  // times the damage of a blow landed while open

    // Rage.
    RageState rageState = RageState::FinishRage;
    engine::Ref<engine::UIImage> ui_rage;
    engine::Ref<engine::SceneObject> rage_eyes;
    engine::Ref<engine::Animator> flag_animator;
    float rageAdd = 1.5f;
    float maxRage = 100;
    float currentRageValue = 0;  // not clamped: the filling addition may pass maxRage
    float ragedamage = 2;
    int cameraShakeRage = 10;
    bool PreparingRage = false;
    float preparingRageDuration = 0;   // seconds
    float timePreparingRage = 0;       // seconds
    float rageDuration = 15;           // seconds
    float startDelayedAttackRage = 0;  // seconds
    float delayedAttackRage = 0.8f;    // seconds
    float timeAttackRage = 0;          // seconds
    int rageAttacks = 0;  // rage attack events raised this fight: where the rage's mix stands
    std::vector<engine::Asset<engine::AudioClip>> sfx_rage_voice;
    engine::SceneEvent start_rage_action;
    engine::SceneEvent update_delay_rage_action;
    engine::SceneEvent finish_rage_action;

    // Sound.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Asset<engine::AudioClip> sfx_rage;
    engine::Asset<engine::AudioClip> sfx_ragemode;
    engine::Asset<engine::AudioClip> sfx_body_fail;
    engine::Asset<engine::AudioClip> sfx_danger;
    engine::Asset<engine::AudioClip> sfx_death;
    engine::Asset<engine::AudioClip> sfx_taunted;
    std::vector<engine::Asset<engine::AudioClip>> sfx_voices;

    // Animation state hashes.
    int _currentanim = 0;
    int _current_anim_head = 0;
    int _anim_idle = 0;
    int _anim_move_left = 0;
    int _anim_move_right = 0;
    int _anim_block = 0;
    int _anim_hit_left = 0;
    int _anim_hit_right = 0;
    int _anim_hit_up = 0;
    int _anim_speak = 0;

    // State machine and movement.
    void CheckMove();
    void AnimationMove(int dir);
    void CheckState();
    void RandomState();
    void FinishTaunted();
    void StartAttack();
    void StopCoroutines();
    // The head tilt: the caller starts it and keeps its handle.
    engine::Routine RandomHeadMove(int minangle, int maxangle, float elapsedTime);

    // Damage, death, resurrection and fatality. `attack` is an AttackState value.
    void Damage(int attack, float damage);
    // A power's blow: as Damage, landing with `impact` (a power's own clip)
    // in place of a punch's impact; an empty one lands as a punch.
    void DamageWith(int attack, float damage, const engine::Asset<engine::AudioClip>& impact);
    void CheckDamage();
    void CheckHealth();
    void StartResurrection();
    void StartDeath();
    void Death();
    void StartFatality();
    void FinishFatality();
    void ShowBloodScreen();
    // Counts a blow into the match's open hit chain.
    void CountHit(int points);
    // The fighter took one of his attacks on the guard.
    void AttackBlocked();
    // His health lifted to `floor` if below it (a held-back boss), his bar redrawn.
    void HoldHealthAbove(float floor);

    // Rage.
    void AddRage(float rag);
    void StartRage();
    void RunRageAttack();
    void FinishRage();
    void CameraShake();
    // The time scale drops to 0.2 for `duration` seconds of scaled time; a
    // new slow motion replaces a running one.
    void StartSlowMotion(float duration);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void RandomAttack(float dam);
    // Draws the next waypoint (and, when asked, the speed); its index, or -1
    // when there is none.
    int ChooseWaypoint(bool redrawSpeed);
    void PlayVoiceLine();
    // A blow that landed: enough of them in a short time raise the guard.
    void NoteLandedBlow();
    // A blow into the guard: a counter punch follows, after a wind-up.
    void NoteBlockedBlow();
    void RunCounter();
    bool Open() const;
    void ResetHead();
    void CrossFade(std::string_view state, int layer);
    void CrossFade(int stateHash, int layer);

    float HealthFill() const;
    void LoseHealth(float amount);
    void UpdateHealthBar();
    void SetRageFill(float fill);
    void Shake(float force);
    void HoldHitStop(float seconds);
    void PlayOneShot(const engine::Asset<engine::AudioClip>& clip);
    void SetFighterFrozen(bool frozen);
    void SilenceForCutscene();
    void ResumeMusic();
    void ShowObject(const engine::Ref<engine::SceneObject>& o, bool shown);
    void StopAllPunches();
    // Stops every routine of the boss (hit recovery, head tilt, rage,
    // resurrection, slow motion).
    void StopBossRoutines();

    engine::Routine TimeDamage(float time);
    engine::Routine PlayResurrection();
    engine::Routine FinishDead();
    engine::Routine RageMode(float duration);
    engine::Routine PlaySlowAnim(float duration);

    // Ends a running slow motion; the time scale is set back to 1 when asked.
    void StopSlowMotion(bool restoreTime);

    engine::RoutineHandle slowMotion_;
    std::array<double, 8> landedAt_{};  // seconds: the latest landed blows, round and round
    std::size_t landedNext_ = 0;
    double guardUntil_ = -1;      // seconds: a raised guard holds until then
    double counterReadyAt_ = -1;  // seconds
    double openUntil_ = -1;       // seconds: punished until then
};
