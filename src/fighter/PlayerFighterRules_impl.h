/*
 * Turns blows, rage, guard and freezing into changes of one shared playerState, which most entry
 * points check before they act. Damage lowers the health and feeds rage to both sides, but death
 * is left to CheckHealth, which calls Die when it finds the health used up. AddRage fills the
 * meter up to the point where StartRage can spend it, and the RageMode routine then drains it
 * frame by frame. TakeAnimatorAndHealth has to run before the first blow, because the health bar
 * and the low-health warning are measured against the maximum it records. Timed effects run as
 * routines, so each method that changes the state has to reckon with those still waiting.
 */
#pragma once

// The bodies of PlayerFighterRules; included only by the fighters' sources.

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/render/hit_stop.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighterRules.h"
#include "fighter/PunchCollider.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "settings/GameSettings.h"

namespace fighterrules {
constexpr int kMoveLayer = 0;
constexpr int kArmsLayer = 1;
constexpr int kBlockLayer = 2;
constexpr float kBlockedShare = 1.0f / 6.0f;
constexpr float kBossRageShare = 0.5f;
// The comparison is strict: with a maximum of 100, a health of 15 gives no warning and 14 does.
constexpr float kDangerFill = 0.15f;
constexpr double kFlashSeconds = 0.15;
constexpr float kMoveDelay = 0.2f;  // seconds
constexpr float kMoveFade = 0.3f;   // seconds
struct RumblePulse {
    float low, high;  // motor strengths 0..1
    double seconds;
};
constexpr RumblePulse kHitRumble{0.8f, 0.5f, 0.25};
constexpr RumblePulse kBlockRumble{0.35f, 0.2f, 0.12};
// The look holds still as a blow lands on the fighter: longer than any blow
// he lands, and short on the guard.
constexpr float kStruckHold = 0.14f;  // seconds
constexpr float kGuardHold = 0.06f;   // seconds

inline void PlaySound(const engine::World& world, const engine::Asset<engine::AudioClip>& clip) {
    if (SFX_Manager* sfx = SFX_Manager::Instance(world)) sfx->PlayOneShot(clip);
}

inline float Clamp01(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

constexpr float kRageDamageFactor = 3;

// A field of the shared frame as one of the fighter's, for its description.
template <class F, class M>
constexpr M F::*Own(M PlayerFighterRules<F>::*member) {
    // &F::animator names a field declared in the base, so its type is a pointer to a member of
    // PlayerFighterRules<F>. Returning it converts it implicitly to a member of F, the class the
    // builder describes. A field declared in F itself would not fit this parameter and fails to
    // compile.
    return member;
}

inline void Disarm(const engine::Ref<PunchCollider>& fist) {
    if (PunchCollider* c = fist.get()) c->attackState = AttackState::Idle;
}
}  // namespace fighterrules

// Values the fight itself works out or changes, such as playerState, go in through runtime;
// references and tuning values go in through field.
template <class F>
void PlayerFighterRules<F>::DescribeFrame(engine::TypeBuilder<F>& t) {
    using fighterrules::Own;
    t.field("animator", Own<F>(&F::animator));
    t.runtime("playerState", Own<F>(&F::playerState));
    t.field("bossBehaviour", Own<F>(&F::bossBehaviour));
    t.runtime("inFinishHim", Own<F>(&F::inFinishHim));
}

template <class F>
void PlayerFighterRules<F>::DescribeAnimator(engine::TypeBuilder<F>& t,
                                             std::vector<std::string> states,
                                             std::vector<std::string> parameters) {
    t.animatorContract("animator", fighterrules::Own<F>(&F::animator), std::move(states),
                       std::move(parameters));
}

template <class F>
void PlayerFighterRules<F>::DescribeRage(engine::TypeBuilder<F>& t) {
    using fighterrules::Own;
    t.section("RAGE");
    t.field("ui_rage_field", Own<F>(&F::ui_rage_field));
    t.field("ui_rage_button", Own<F>(&F::ui_rage_button));
    t.runtime("Rage", Own<F>(&F::Rage));
    t.runtime("preparingRage", Own<F>(&F::preparingRage));
    t.field("rageAdd", Own<F>(&F::rageAdd));
    t.field("rageDuration", Own<F>(&F::rageDuration));
    t.field("maxRage", Own<F>(&F::maxRage));
    t.runtime("currentRageValue", Own<F>(&F::currentRageValue));
    t.field("ps_punch_l", Own<F>(&F::ps_punch_l));
    t.field("ps_punch_r", Own<F>(&F::ps_punch_r));
    t.field("sfx_rage", Own<F>(&F::sfx_rage));
}

template <class F>
void PlayerFighterRules<F>::DescribeHealth(engine::TypeBuilder<F>& t, const char* unhurt) {
    using fighterrules::Own;
    t.section("HEALTH");
    // Required because Damage and CheckHealth return at once without a Health: such a fighter can
    // neither be hurt nor die.
    t.required("healthcomponent", Own<F>(&F::healthcomponent), unhurt);
    t.runtime("maxHealth", Own<F>(&F::maxHealth));
    t.field("ui_health", Own<F>(&F::ui_health));
    t.field("ui_damage", Own<F>(&F::ui_damage));
    t.field("sfx_danger", Own<F>(&F::sfx_danger));
    t.field("sfx_death", Own<F>(&F::sfx_death));
    t.runtime("danger", Own<F>(&F::danger));
    t.field("recoilTime", Own<F>(&F::recoilTime));
    t.field("recoilKick", Own<F>(&F::recoilKick));
    t.field("ps_block", Own<F>(&F::ps_block));
    t.field("ps_guard_break", Own<F>(&F::ps_guard_break));
}

template <class F>
void PlayerFighterRules<F>::DescribeHashes(engine::TypeBuilder<F>& t) {
    using fighterrules::Own;
    t.runtime("_anim_combat_idle", Own<F>(&F::_anim_combat_idle));
    t.runtime("_anim_punch_up_right", Own<F>(&F::_anim_punch_up_right));
    t.runtime("_anim_punch_up_left", Own<F>(&F::_anim_punch_up_left));
    t.runtime("_anim_punch_left", Own<F>(&F::_anim_punch_left));
    t.runtime("_anim_punch_right", Own<F>(&F::_anim_punch_right));
    t.runtime("_anim_block_idle", Own<F>(&F::_anim_block_idle));
    t.runtime("_anim_block", Own<F>(&F::_anim_block));
    t.runtime("_anim_shake_block", Own<F>(&F::_anim_shake_block));
}

template <class F>
void PlayerFighterRules<F>::DescribeOperations(engine::TypeBuilder<F>& t) {
    // Declared here, not in F: the member pointers are taken as F's.
    t.operation("Move", static_cast<void (F::*)(int)>(&F::Move));
    t.operation("BlockDown", static_cast<void (F::*)()>(&F::BlockDown));
    t.operation("BlockUp", static_cast<void (F::*)()>(&F::BlockUp));
    t.operation("Damage", static_cast<void (F::*)(float)>(&F::Damage));
    t.operation("AddRage", static_cast<void (F::*)(float)>(&F::AddRage));
    t.operation("CheckHealth", static_cast<void (F::*)()>(&F::CheckHealth));
    t.operation("SetAddRage", static_cast<void (F::*)(float)>(&F::SetAddRage));
    t.operation("StartRage", static_cast<void (F::*)()>(&F::StartRage));
    t.operation("StopRage", static_cast<void (F::*)()>(&F::StopRage));
    t.operation("StartStaticMode", static_cast<void (F::*)()>(&F::StartStaticMode));
    t.operation("FinishStaticMode", static_cast<void (F::*)()>(&F::FinishStaticMode));
}

// The health found at this moment becomes the maximum, so the Health must already hold its
// starting value. Without a Health, maxHealth is left alone. A missing animator is only reported;
// the later uses test for it.
template <class F>
void PlayerFighterRules<F>::TakeAnimatorAndHealth(const char* who) {
    animator = this->template getComponent<engine::Animator>();
    if (!animator)
        this->sceneError("animator", std::string("no Animator on the ") + who +
                                         "'s object; it plays no animation");
    if (Health* h = self().healthcomponent.get()) self().maxHealth = h->health;
}

template <class F>
void PlayerFighterRules<F>::SwitchLayer(int stateHash, int layer) {
    // A fade of zero seconds cuts straight to the state.
    if (engine::Animator* a = animator.get()) a->crossFade(stateHash, 0.0f, layer);
}

template <class F>
void PlayerFighterRules<F>::GuardUp() {
    using namespace fighterrules;
    // Cancels the attack before the guard rises, so no fist stays armed behind it. The arms then
    // go to idle, or the interrupted punch would play on beside the block.
    self().StopCoroutines();
    playerState = PlayerState::Block;
    SwitchLayer(_anim_combat_idle, kArmsLayer);
    SwitchLayer(_anim_block, kBlockLayer);
}

// Sets Idle whatever the state was, so callers must rule out Death and Static first, as BlockUp
// and BreakGuard do.
template <class F>
void PlayerFighterRules<F>::GuardDown() {
    using namespace fighterrules;
    playerState = PlayerState::Idle;
    SwitchLayer(_anim_combat_idle, kArmsLayer);
    SwitchLayer(_anim_block_idle, kBlockLayer);
}

// The end of the attack window does not lift the refusal: AttackTime disarms the fists but leaves
// the state at Attack until something else changes it.
template <class F>
bool PlayerFighterRules<F>::PunchRefused() const {
    return playerState == PlayerState::Attack || playerState == PlayerState::Block ||
           playerState == PlayerState::Static || playerState == PlayerState::Death;
}

template <class F>
void PlayerFighterRules<F>::ThrowPunch(int anim, const engine::Ref<PunchCollider>& armed,
                                       const engine::Ref<PunchCollider>& other,
                                       AttackState attack) {
    // Must come before the fist is armed. It ends the previous attack, whose waiting AttackTime
    // would otherwise disarm this punch early: with timeAttack 0.5, a punch thrown 0.3 s after the
    // last one would stay armed for only 0.2 s.
    self().StopCoroutines();
    playerState = PlayerState::Attack;
    SwitchLayer(anim, fighterrules::kArmsLayer);
    if (PunchCollider* fist = armed.get()) fist->attackState = attack;
    fighterrules::Disarm(other);
    // The handle is kept so that EndAttackWindow can stop the wait when the attack is cut short.
    self().attack_coroutine = this->startRoutine(AttackTime(self().timeAttack));
}

template <class F>
void PlayerFighterRules<F>::EndAttackWindow() {
    fighterrules::Disarm(self().colliderPunchLeft);
    fighterrules::Disarm(self().colliderPunchRight);
    // Stopped through a copy: the field keeps the last handle.
    if (engine::RoutineHandle h = self().attack_coroutine) this->stopRoutine(h);
}

template <class F>
engine::Routine PlayerFighterRules<F>::AttackTime(float timeatk) {
    co_await engine::Seconds(timeatk);
    // The routine is not told which fist was armed, so it disarms both.
    fighterrules::Disarm(self().colliderPunchLeft);
    fighterrules::Disarm(self().colliderPunchRight);
}

template <class F>
float PlayerFighterRules<F>::HealthFill() const {
    const Health* h = self().healthcomponent.get();
    const float maxHealth = self().maxHealth;
    // Without a Health or a recorded maximum the bar reads full. That avoids a division by zero
    // and keeps CheckHealth from warning, since 1 is not below kDangerFill.
    if (!h || maxHealth <= 0) return 1.0f;
    return h->health / maxHealth;
}

// The fraction is passed on unclamped; a maxRage of zero or less shows an empty meter instead of
// dividing by it.
template <class F>
void PlayerFighterRules<F>::SetRageFill() {
    const F& f = self();
    if (engine::UIImage* meter = f.ui_rage_field.get())
        meter->setFillAmount(f.maxRage > 0 ? f.currentRageValue / f.maxRage : 0.0f);
}

// Refuses a blow only in the finish-him phase, after death or without a Health; a frozen fighter
// still takes it. The state does not become Death here even when the health runs out: that waits
// for the next CheckHealth.
template <class F>
void PlayerFighterRules<F>::Damage(float dam) {
    using namespace fighterrules;
    F& f = self();
    if (f.inFinishHim || f.playerState == PlayerState::Death) return;
    Health* h = f.healthcomponent.get();
    if (!h) return;  // reported on creation
    // Decided once, so that health, sound, shake and rumble agree. guardBroken_ makes the blow
    // count as unblocked while the state is still Block: a blow of 12 costs 2 on the guard, but 12
    // through DamageThroughGuard.
    const bool blocked = f.playerState == PlayerState::Block && !guardBroken_;
    h->Damage(blocked ? dam * kBlockedShare : dam);
    if (engine::UIImage* bar = f.ui_health.get()) bar->setFillAmount(HealthFill());
    if (blocked) f.SwitchLayer(f._anim_shake_block, kBlockLayer);
    if (blocked)
        if (engine::ParticleEffect* spark = ps_block.get()) spark->play();
    // Reduced motion holds less, as it shakes less.
    if (const float hold = (blocked ? kGuardHold : kStruckHold) * MotionComfortOf(f.world()).shake;
        hold > 0)
        f.world().template system<engine::HitStopClock>().hold(hold);
    // The gain is the same for a blocked hit as for a full one, and so is the boss's below.
    AddRage(f.rageAdd);
    if (BossBehaviour* boss = f.bossBehaviour.get()) {
        boss->AddRage(boss->rageAdd * kBossRageShare);
        if (blocked) boss->AttackBlocked();
        // A blocked hit shakes half as hard, in whole numbers.
        const int shake = blocked ? boss->cameraShake / 2 : boss->cameraShake;
        // The halved shake is truncated: a cameraShake of 5 gives 2 on the guard, and 1 gives
        // none.
        if (CameraManager* camera = CameraManager::Instance(this->world()))
            camera->Shake(static_cast<float>(shake));
    }
    // The pad answers a hit taken, and a blocked one more softly.
    if (blocked)
        PlayRumble(f.world(), kBlockRumble.low, kBlockRumble.high, kBlockRumble.seconds);
    else
        PlayRumble(f.world(), kHitRumble.low, kHitRumble.high, kHitRumble.seconds);
    SFX_Manager* sfx = SFX_Manager::Instance(this->world());
    if (blocked) {
        if (sfx) sfx->Block();
        // A blocked hit ends here, with no red flash and no recoil.
        return;
    }
    if (sfx) sfx->Damage();
    // Two flashes would write to the same image, and the older would hide it too soon: after a
    // second hit 0.1 s into the first flash, the new one would vanish 0.05 s later.
    if (f.damageCoroutine) this->stopRoutine(f.damageCoroutine);
    f.damageCoroutine = this->startRoutine(DamageAnim());
    // A blow through a raised guard finds the state at Block and starts no recoil here, which
    // leaves BreakGuard to start its own with openTime. Static is left out too, so a frozen
    // fighter is not put into Attack.
    if (recoilTime > 0 && (playerState == PlayerState::Idle || playerState == PlayerState::Attack))
        this->startRoutine(Recoil(recoilTime));
}

template <class F>
void PlayerFighterRules<F>::BreakGuard(float dam, float openTime) {
    using namespace fighterrules;
    // Read before the blow, to tell a held guard from a plain hit.
    const bool guarding = playerState == PlayerState::Block;
    DamageThroughGuard(dam);
    // The state is read again because the blow may have changed it. In the finish-him phase Damage
    // has refused the blow, so the guard stays up.
    if (!guarding || self().inFinishHim || playerState != PlayerState::Block) return;
    // GuardDown comes first because it sets the block layer to its idle; called afterwards, it
    // would wipe out the broken-guard animation.
    GuardDown();
    SwitchLayer(_anim_guard_broken, kBlockLayer);
    if (engine::ParticleEffect* crack = ps_guard_break.get()) crack->play();
    if (engine::ParticleEffect* spark = ps_block.get()) spark->play();
    // Recoil replaces the Idle that GuardDown has just set with Attack, so punches are refused for
    // openTime, even for a fighter whose recoilTime is 0.
    this->startRoutine(Recoil(openTime));
}

template <class F>
engine::Routine PlayerFighterRules<F>::Recoil(float duration) {
    // The punch in flight is lost; the Attack state holds off the next one.
    self().StopCoroutines();
    playerState = PlayerState::Attack;
    glm::vec3 p = this->object().localPosition();
    this->object().setLocalPosition({p.x, p.y - recoilKick, p.z});
    co_await engine::Seconds(duration);
    // The state may have changed during the wait. A Block, Static or Death set meanwhile stands;
    // only Attack goes back to Idle.
    if (playerState == PlayerState::Attack) playerState = PlayerState::Idle;
    // A guard knocked open comes back together as the fighter recovers.
    if (engine::Animator* a = animator.get();
        a && a->currentStateHash(fighterrules::kBlockLayer) == _anim_guard_broken)
        SwitchLayer(_anim_block_idle, fighterrules::kBlockLayer);
}

template <class F>
engine::Routine PlayerFighterRules<F>::DamageAnim() {
    using namespace fighterrules;
    engine::Ref<engine::UIImage> flash = self().ui_damage;
    if (!flash) co_return;
    flash->color = {1, 0, 0, 1};
    flash->object().setActive(true);
    double elapsed = 0;
    // Alpha falls in a straight line from 1: at 0.05 s of 0.15 it is about 0.67. The image is
    // fetched anew each frame, since it may be gone after a wait.
    while (elapsed < kFlashSeconds) {
        if (engine::UIImage* f = flash.get())
            f->color = {1, 0, 0, Clamp01(1.0 - elapsed / kFlashSeconds)};
        elapsed += this->time().deltaTimeD();
        co_await engine::NextFrame();
    }
    // The last frame drawn still had some red left, so the colour is cleared and the object
    // switched off explicitly.
    if (engine::UIImage* f = flash.get()) {
        f->color = {1, 0, 0, 0};
        f->object().setActive(false);
    }
}

template <class F>
void PlayerFighterRules<F>::CheckHealth() {
    using namespace fighterrules;
    F& f = self();
    if (f.playerState == PlayerState::Death) return;
    const Health* h = f.healthcomponent.get();
    if (!h) return;  // reported on creation
    // Death is tested first, so one blow from above the limit to zero kills without the warning.
    // The danger flag is not cleared when health rises again.
    if (h->health <= 0) {
        Die();
    } else if (HealthFill() < kDangerFill && !f.danger) {
        f.danger = true;  // once per match
        PlaySound(f.world(), f.sfx_danger);
        cue.raise(FightCue::Danger);
    }
}

template <class F>
void PlayerFighterRules<F>::Die() {
    using namespace fighterrules;
    F& f = self();
    // Drops whatever still waits, or a delayed move could fade in over the death pose.
    this->stopAllRoutines();
    f.damageCoroutine = {};
    f.StopCoroutines();
    // Stopping the rage routine would leave its loop and fist effects running.
    f.StopRage();
    // Set before died is raised, so a listener that asks State() gets Death, and a later
    // CheckHealth returns without a second death.
    f.playerState = PlayerState::Death;
    if (PunchCollider* left = f.colliderPunchLeft.get()) left->attackState = AttackState::Idle;
    if (PunchCollider* right = f.colliderPunchRight.get()) right->attackState = AttackState::Idle;
    // Each layer plays its own state, so all three need the pose; otherwise the arms or the guard
    // would keep theirs.
    if (engine::Animator* a = f.animator.get())
        for (int layer : {kMoveLayer, kArmsLayer, kBlockLayer}) a->play("Death", layer);
    PlaySound(f.world(), f.sfx_death);
    CameraManager* camera = CameraManager::Instance(this->world());
    if (camera && camera->animator) camera->animator->play("Death");
    died.raise();
}

template <class F>
void PlayerFighterRules<F>::AddRage(float rag) {
    F& f = self();
    // A full or draining bar takes no more, so the ready sound, cue and button come once per
    // filling.
    if (f.Rage || f.preparingRage) return;
    // The sum may overshoot: at 3.5 a hit, 28 hits give 98 and the 29th gives 101.5, which passes
    // a maxRage of 100. RageMode sets it back to the maximum when it starts.
    f.currentRageValue += rag;
    SetRageFill();
    if (f.currentRageValue < f.maxRage) return;
    if (engine::AudioSource* source = f.audioSource.get()) source->playOneShot(f.sfx_rage);
    cue.raise(FightCue::RageReady);
    if (f.ui_rage_button) f.ui_rage_button->setActive(true);
    f.preparingRage = true;
}

// Attack is no obstacle here: raising the guard cancels the punch through GuardUp.
template <class F>
void PlayerFighterRules<F>::BlockDown() {
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    if (ComboSystem* fatality = ComboSystem::Instance(this->world())) fatality->AddCombo(_bl);
    GuardUp();
}

template <class F>
void PlayerFighterRules<F>::BlockUp() {
    // A button released after a freeze or death must not put the fighter back to Idle.
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    GuardDown();
}

template <class F>
void PlayerFighterRules<F>::Move(int anim) {
    const PlayerState state = self().playerState;
    if (state == PlayerState::Death || state == PlayerState::Static) return;
    // Each call starts a routine of its own, so moves passed in quick succession all play, each
    // after its own delay.
    this->startRoutine(DelayedAnimPlayer(anim));
}

template <class F>
engine::Routine PlayerFighterRules<F>::DelayedAnimPlayer(int anim) {
    co_await engine::Seconds(fighterrules::kMoveDelay);
    if (engine::Animator* a = self().animator.get()) a->crossFade(anim, fighterrules::kMoveFade);
}

template <class F>
void PlayerFighterRules<F>::SetAddRage(float r) {
    self().rageAdd = r;
}

template <class F>
void PlayerFighterRules<F>::StartRage() {
    F& f = self();
    // The rage button is fight input too.
    if (ControlsManager::Paused(this->world())) return;
    if (playerState == PlayerState::Death || playerState == PlayerState::Static || f.Rage) return;
    // Set before the routine starts, because the test above relies on it. A second RageMode would
    // take the tripled damage for the normal one: 0.3 would become 0.9, then 2.7, and the later
    // routine would restore 0.9.
    f.Rage = true;
    cue.raise(FightCue::RageStarted);
    if (engine::AudioSource* source = f.audioSource.get()) source->play();
    if (f.ui_rage_button) f.ui_rage_button->setActive(false);
    f.RageStarted();
    this->startRoutine(RageMode(f.rageDuration));
}

template <class F>
engine::Routine PlayerFighterRules<F>::RageMode(float duration) {
    using namespace fighterrules;
    F& f = self();
    f.currentRageValue = f.maxRage;
    SetRageFill();
    const float start = f.maxRage;
    // Kept to be put back at the end, so a change made to damage while rage runs is lost.
    const float normalDamage = f.damage;
    f.damage = normalDamage * kRageDamageFactor;
    double elapsed = 0;
    bool lit = false;
    while (elapsed < duration) {
        engine::ParticleEffect* left = f.ps_punch_l.get();
        // When F relights, the left effect speaks for both fists: once it has stopped, both are
        // played, and without a left effect neither is lit. Otherwise both are lit on the first
        // pass only.
        const bool light = F::kRelightFistEffects ? left && !left->isPlaying() : !lit;
        if (light) {
            lit = true;
            if (left) left->play();
            if (engine::ParticleEffect* right = f.ps_punch_r.get()) right->play();
        }
        // Drains in a straight line: with maxRage 100 and a duration of 5, the meter stands at 60
        // after 2 s.
        f.currentRageValue = start * Clamp01(1.0 - elapsed / duration);
        SetRageFill();
        elapsed += this->time().deltaTimeD();
        co_await engine::NextFrame();
    }
    StopRageEffects();
    f.damage = normalDamage;
    cue.raise(FightCue::RageEnded);
    f.currentRageValue = 0;
    SetRageFill();
    // Both flags fall only after the meter is emptied. Until then AddRage ignores every gain, so
    // the next filling starts from zero. RageEnded() comes last and finds the rage over.
    f.Rage = false;
    f.preparingRage = false;
    f.RageEnded();
}

template <class F>
void PlayerFighterRules<F>::StopRageEffects() {
    F& f = self();
    if (engine::ParticleEffect* left = f.ps_punch_l.get()) left->stop();
    if (engine::ParticleEffect* right = f.ps_punch_r.get()) right->stop();
    if (engine::AudioSource* source = f.audioSource.get()) source->stop();
}

// RageEnded() is called although the rage may still be running or may not have started, as when
// Die calls this. RageMode calls it again at its own end, so F's version must bear repeated calls.
template <class F>
void PlayerFighterRules<F>::StopRage() {
    StopRageEffects();
    self().RageEnded();
}

template <class F>
void PlayerFighterRules<F>::StartStaticMode() {
    using namespace fighterrules;
    // A second freeze is ignored, so Frozen() is called once per freeze.
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    self().StopCoroutines();
    playerState = PlayerState::Static;
    this->setEnabled(false);
    // Only the arms and the guard are set to idle; the move layer is left as it is.
    if (engine::Animator* a = animator.get()) {
        a->play("Idle", kArmsLayer);
        a->play("Idle", kBlockLayer);
    }
    self().Frozen();
}

template <class F>
void PlayerFighterRules<F>::FinishStaticMode() {
    // Releasing a dead fighter would only make it die a second time.
    if (playerState == PlayerState::Death) return;
    // No test for Static: a call on a fighter that is not frozen also sets it to Idle. State and
    // enabling come before Released(), which so finds the fighter ready to act.
    playerState = PlayerState::Idle;
    this->setEnabled(true);
    self().Released();
}
