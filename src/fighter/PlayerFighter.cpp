/*
 * Holds the fight rules behind a player's fighter: punches, guard, damage, rage, freezing and
 * death. They all meet in playerState, which decides what is accepted, and timed effects run as
 * routines that check or reset it. A hit lowers health in Damage, but death comes later, when
 * CheckHealth finds the health at 0 and calls Die. Most actions call StopCoroutines before they
 * set a new state, so that an old punch timer cannot overwrite it.
 */
#include "fighter/PlayerFighter.h"

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/hit_stop.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/Health.h"
#include "fighter/PunchCollider.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "settings/GameSettings.h"

namespace {
constexpr int kMoveLayer = 0;
// A blow of 12 costs 2 health on the guard.
constexpr float kBlockedShare = 1.0f / 6.0f;
constexpr float kBossRageShare = 0.5f;
// With a full health of 100, 14 left raises the danger cue.
constexpr float kDangerFill = 0.15f;
constexpr double kFlashSeconds = 0.15;
constexpr float kMoveDelay = 0.2f;  // seconds
constexpr float kMoveFade = 0.3f;   // seconds
struct RumblePulse {
    float low, high;  // motor strengths 0..1
    double seconds;   // how long the pad rumbles
};
constexpr RumblePulse kHitRumble{.low = 0.8f, .high = 0.5f, .seconds = 0.25};
constexpr RumblePulse kBlockRumble{.low = 0.35f, .high = 0.2f, .seconds = 0.12};
// The look holds still as a blow lands on the fighter: longer than any blow
// he lands, and short on the guard.
constexpr float kStruckHold = 0.14f;  // seconds
constexpr float kGuardHold = 0.06f;   // seconds

void PlaySound(const engine::World& world, const engine::Asset<engine::AudioClip>& clip) {
    if (SFX_Manager* sfx = SFX_Manager::Instance(world)) sfx->PlayOneShot(clip);
}

float Clamp01(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// A punch damage of 10 counts as 30 while rage lasts.
constexpr float kRageDamageFactor = 3;

}  // namespace

void PlayerFighter::Disarm(const engine::Ref<PunchCollider>& fist) {
    if (PunchCollider* c = fist.get()) c->attackState = AttackState::Idle;
}

// The health found at this moment becomes maxHealth, the full mark of the bar and of the danger
// check, so this must run before any damage is taken.
void PlayerFighter::TakeAnimatorAndHealth(const char* who) {
    animator = getComponent<engine::Animator>();
    if (!animator)
        sceneError("animator",
                   std::string("no Animator on the ") + who + "'s object; it plays no animation");
    if (Health* h = healthcomponent.get()) maxHealth = h->health;
}

void PlayerFighter::SwitchLayer(int stateHash, int layer) {
    if (engine::Animator* a = animator.get()) a->crossFade(stateHash, 0.0f, layer);
}

void PlayerFighter::GuardUp() {
    // A cooldown left running would set the fighter back to Idle while the guard is still up.
    StopCoroutines();
    playerState = PlayerState::Block;
    SwitchLayer(_anim_combat_idle, kArmsLayer);
    SwitchLayer(_anim_block, kBlockLayer);
}

void PlayerFighter::GuardDown() {
    playerState = PlayerState::Idle;
    SwitchLayer(_anim_combat_idle, kArmsLayer);
    SwitchLayer(_anim_block_idle, kBlockLayer);
}

bool PlayerFighter::PunchRefused() const {
    return playerState == PlayerState::Attack || playerState == PlayerState::Block ||
           playerState == PlayerState::Static || playerState == PlayerState::Death;
}

void PlayerFighter::ThrowPunch(int anim, const engine::Ref<PunchCollider>& armed,
                               const engine::Ref<PunchCollider>& other, AttackState attack) {
    // Must come before the fist is armed: CharacterBehaviour's override disarms both fists and
    // would undo it.
    StopCoroutines();
    playerState = PlayerState::Attack;
    SwitchLayer(anim, kArmsLayer);
    if (PunchCollider* fist = armed.get()) fist->attackState = attack;
    Disarm(other);
    // The timer disarms the fists but leaves the state at Attack; ending that state is the job of
    // a separate cooldown.
    attack_coroutine = startRoutine(AttackTime(timeAttack));
}

void PlayerFighter::EndAttackWindow() {
    Disarm(colliderPunchLeft);
    Disarm(colliderPunchRight);
    // Stopped through a copy: the field keeps the last handle.
    if (engine::RoutineHandle h = attack_coroutine) stopRoutine(h);
}

engine::Routine PlayerFighter::AttackTime(float timeatk) {
    co_await engine::Seconds(timeatk);
    Disarm(colliderPunchLeft);
    Disarm(colliderPunchRight);
}

bool PlayerFighter::InPressBuffer(double endsAt) {
    // True in the last kPressBufferSeconds before `endsAt`, and also once that time has passed,
    // because the difference is then negative. The epsilon keeps a press right on the edge from
    // being lost to rounding.
    return endsAt - time().time() <= kPressBufferSeconds + engine::Time::kTimeEpsilon &&
           PressBufferOn(world());
}

float PlayerFighter::HealthFill() const {
    const Health* h = healthcomponent.get();
    // Without a Health or a full mark the fill reads as full, which avoids a division by zero and
    // keeps the danger cue silent.
    if (!h || maxHealth <= 0) return 1.0f;
    return h->health / maxHealth;
}

void PlayerFighter::UpdateHealthBar() {
    if (engine::UIImage* bar = ui_health.get()) bar->setFillAmount(HealthFill());
}

// Lifts health that fell below `floor`, such as 0 to 1 for a floor of 1. Since Damage itself does
// not kill, calling this before the next CheckHealth keeps the fighter alive.
void PlayerFighter::HoldHealthAbove(float floor) {
    Health* h = healthcomponent.get();
    if (!h || h->health >= floor) return;
    h->health = floor;
    UpdateHealthBar();
}

void PlayerFighter::SetRageFill() {
    if (engine::UIImage* meter = ui_rage_field.get())
        meter->setFillAmount(maxRage > 0 ? currentRageValue / maxRage : 0.0f);
}

void PlayerFighter::Damage(float dam) {
    if (inFinishHim || playerState == PlayerState::Death) return;
    Health* h = healthcomponent.get();
    if (!h) return;  // reported on creation
    // Decided once, so that the health loss, spark, hold, shake, rumble and sound of one hit
    // agree. While guardBroken_ is set, a raised guard counts as open.
    const bool blocked = playerState == PlayerState::Block && !guardBroken_;
    h->Damage(blocked ? dam * kBlockedShare : dam);
    UpdateHealthBar();
    if (blocked) SwitchLayer(_anim_shake_block, kBlockLayer);
    if (blocked)
        if (engine::ParticleEffect* spark = ps_block.get()) spark->play();
    // Reduced motion holds less, as it shakes less.
    if (const float hold = (blocked ? kGuardHold : kStruckHold) * MotionComfortOf(world()).shake;
        hold > 0)
        world().system<engine::HitStopClock>().hold(hold);
    // A blocked hit fills the meter as much as an open one; the boss gains half of its own rageAdd
    // either way.
    AddRage(rageAdd);
    if (BossBehaviour* boss = bossBehaviour.get()) {
        boss->AddRage(boss->rageAdd * kBossRageShare);
        if (blocked) boss->AttackBlocked();
        // A blocked hit shakes half as hard, in whole numbers.
        const int shake = blocked ? boss->cameraShake / 2 : boss->cameraShake;
        if (CameraManager* camera = CameraManager::Instance(world()))
            camera->Shake(static_cast<float>(shake));
    }
    // The pad answers a hit taken, and a blocked one more softly.
    if (blocked)
        PlayRumble(world(), kBlockRumble.low, kBlockRumble.high, kBlockRumble.seconds);
    else
        PlayRumble(world(), kHitRumble.low, kHitRumble.high, kHitRumble.seconds);
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (blocked) {
        if (sfx) sfx->Block();
        // A blocked hit ends here, without the red flash or the recoil.
        return;
    }
    if (sfx) sfx->Damage();
    // The old flash is stopped first, or two routines would write the same image's colour and the
    // older one would hide it too early.
    if (damageCoroutine) stopRoutine(damageCoroutine);
    damageCoroutine = startRoutine(DamageAnim());
    // A guarding or frozen fighter does not recoil here; BreakGuard starts its own, longer or
    // shorter, through `openTime`.
    if (recoilTime > 0 && (playerState == PlayerState::Idle || playerState == PlayerState::Attack))
        startRoutine(Recoil(recoilTime));
}

void PlayerFighter::BreakGuard(float dam, float openTime) {
    // Read before the damage and checked again after it, so the guard opens just when it was up
    // and the hit left the fighter in Block.
    const bool guarding = playerState == PlayerState::Block;
    DamageThroughGuard(dam);
    if (!guarding || inFinishHim || playerState != PlayerState::Block) return;
    GuardDown();
    // Has to follow GuardDown, which puts the block layer in its idle animation and would
    // otherwise replace this one.
    SwitchLayer(_anim_guard_broken, kBlockLayer);
    if (engine::ParticleEffect* crack = ps_guard_break.get()) crack->play();
    if (engine::ParticleEffect* spark = ps_block.get()) spark->play();
    startRoutine(Recoil(openTime));
}

engine::Routine PlayerFighter::Recoil(float duration) {
    // The punch in flight is lost; the Attack state holds off the next one.
    StopCoroutines();
    playerState = PlayerState::Attack;
    glm::vec3 p = object().localPosition();
    // The kick is not undone in this routine; CharacterBehaviour comes back by following its
    // anchor.
    object().setLocalPosition({p.x, p.y - recoilKick, p.z});
    co_await engine::Seconds(duration);
    // A guard raised, a freeze or a death during the wait has changed the state and must stand.
    if (playerState == PlayerState::Attack) playerState = PlayerState::Idle;
    // A guard knocked open comes back together as the fighter recovers.
    if (engine::Animator* a = animator.get();
        a && a->currentStateHash(kBlockLayer) == _anim_guard_broken)
        SwitchLayer(_anim_block_idle, kBlockLayer);
}

engine::Routine PlayerFighter::DamageAnim() {
    engine::Ref<engine::UIImage> flash = ui_damage;
    if (!flash) co_return;
    flash->color = {1, 0, 0, 1};
    flash->object().setActive(true);
    double elapsed = 0;
    while (elapsed < kFlashSeconds) {
        // The image is looked up again each frame because it may be gone after a wait. The alpha
        // falls evenly: 0.05 of 0.15 seconds leaves about 0.67.
        if (engine::UIImage* f = flash.get())
            f->color = {1, 0, 0, Clamp01(1.0 - elapsed / kFlashSeconds)};
        elapsed += time().deltaTimeD();
        co_await engine::NextFrame();
    }
    if (engine::UIImage* f = flash.get()) {
        f->color = {1, 0, 0, 0};
        f->object().setActive(false);
    }
}

void PlayerFighter::CheckHealth() {
    if (playerState == PlayerState::Death) return;
    const Health* h = healthcomponent.get();
    if (!h) return;  // reported on creation
    // Tested before the danger level, so a blow that takes the last health brings death without
    // the danger cue.
    if (h->health <= 0) {
        Die();
    } else if (HealthFill() < kDangerFill && !danger) {
        danger = true;  // once per match
        PlaySound(world(), sfx_danger);
        cue.raise(FightCue::Danger);
    }
}

void PlayerFighter::Die() {
    // Ends rage, flash, recoil and delayed moves at once, so none of them can change the state or
    // start an animation after death.
    stopAllRoutines();
    damageCoroutine = {};
    StopCoroutines();
    // Stopping the rage routine would leave its loop and fist effects running.
    StopRage();
    playerState = PlayerState::Death;
    Disarm(colliderPunchLeft);
    Disarm(colliderPunchRight);
    // Each layer is switched, so none keeps a punch or guard pose.
    if (engine::Animator* a = animator.get())
        for (int layer : {kMoveLayer, kArmsLayer, kBlockLayer}) a->play("Death", layer);
    PlaySound(world(), sfx_death);
    CameraManager* camera = CameraManager::Instance(world());
    if (camera && camera->animator) camera->animator->play("Death");
    // Raised last, when listeners already find the fighter in Death with its fists disarmed.
    died.raise();
}

void PlayerFighter::AddRage(float rag) {
    // A full meter takes no more until a rage has run its course, so the ready sound and cue come
    // once per filling. The last gain may overshoot, as 95 + 10 = 105 of 100; RageMode sets the
    // value back to maxRage.
    if (Rage || preparingRage) return;
    currentRageValue += rag;
    SetRageFill();
    if (currentRageValue < maxRage) return;
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(sfx_rage);
    cue.raise(FightCue::RageReady);
    if (ui_rage_button) ui_rage_button->setActive(true);
    preparingRage = true;
}

void PlayerFighter::BlockDown() {
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    if (ComboSystem* fatality = ComboSystem::Instance(world())) fatality->AddCombo(_bl);
    // Attack is not refused above, so a block cuts a punch short.
    GuardUp();
}

void PlayerFighter::BlockUp() {
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    GuardDown();
}

void PlayerFighter::Move(int anim) {
    const PlayerState state = playerState;
    // Checked at the request, not again after the delay.
    if (state == PlayerState::Death || state == PlayerState::Static) return;
    startRoutine(DelayedAnimPlayer(anim));
}

engine::Routine PlayerFighter::DelayedAnimPlayer(int anim) {
    co_await engine::Seconds(kMoveDelay);
    if (engine::Animator* a = animator.get()) a->crossFade(anim, kMoveFade);
}

void PlayerFighter::SetAddRage(float r) {
    rageAdd = r;
}

void PlayerFighter::StartRage() {
    // The rage button is fight input too.
    if (ControlsManager::Paused(world())) return;
    if (playerState == PlayerState::Death || playerState == PlayerState::Static || Rage) return;
    // Set before the routine starts, so a second press is refused at once.
    Rage = true;
    cue.raise(FightCue::RageStarted);
    if (engine::AudioSource* source = audioSource.get()) source->play();
    if (ui_rage_button) ui_rage_button->setActive(false);
    RageStarted();
    startRoutine(RageMode(rageDuration));
}

engine::Routine PlayerFighter::RageMode(float duration) {
    currentRageValue = maxRage;
    SetRageFill();
    const float start = maxRage;
    // Kept here for the whole rage and put back after the loop; a change made to `damage`
    // meanwhile is overwritten.
    const float normalDamage = damage;
    damage = normalDamage * kRageDamageFactor;
    double elapsed = 0;
    bool lit = false;
    while (elapsed < duration) {
        engine::ParticleEffect* left = ps_punch_l.get();
        // The left effect stands for both fists: a fighter that relights restarts the pair
        // whenever the left one has run out, others light them once.
        const bool light = RelightsFistEffects() ? left && !left->isPlaying() : !lit;
        if (light) {
            lit = true;
            if (left) left->play();
            if (engine::ParticleEffect* right = ps_punch_r.get()) right->play();
        }
        // The meter drains evenly: from 100, after 2.5 of 10 seconds, it shows 75.
        currentRageValue = start * Clamp01(1.0 - elapsed / duration);
        SetRageFill();
        elapsed += time().deltaTimeD();
        co_await engine::NextFrame();
    }
    StopRageEffects();
    damage = normalDamage;
    cue.raise(FightCue::RageEnded);
    currentRageValue = 0;
    SetRageFill();
    Rage = false;
    preparingRage = false;
    // Called after the flags and the meter are reset, so a listener finds the fighter ready to
    // gather rage again.
    RageEnded();
}

void PlayerFighter::StopRageEffects() {
    if (engine::ParticleEffect* left = ps_punch_l.get()) left->stop();
    if (engine::ParticleEffect* right = ps_punch_r.get()) right->stop();
    // Silences the sound that StartRage set playing on this source.
    if (engine::AudioSource* source = audioSource.get()) source->stop();
}

// Die needs this because it has stopped the routine, whose own ending would have done both steps.
void PlayerFighter::StopRage() {
    StopRageEffects();
    RageEnded();
}

void PlayerFighter::StartStaticMode() {
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    StopCoroutines();
    playerState = PlayerState::Static;
    // Switches off the per-frame hook, so input and the health check wait until release, while
    // routines go on.
    setEnabled(false);
    if (engine::Animator* a = animator.get()) {
        a->play("Idle", kArmsLayer);
        a->play("Idle", kBlockLayer);
    }
    Frozen();
}

void PlayerFighter::FinishStaticMode() {
    // Releasing a dead fighter would only make it die a second time.
    if (playerState == PlayerState::Death) return;
    // Any state but Death becomes Idle, so a call on a fighter that was not frozen also drops its
    // guard or attack state.
    playerState = PlayerState::Idle;
    setEnabled(true);
    Released();
}
