/*
 * Carries a blow from the fighter's health to the match. Damage() lowers health, moves the bar,
 * feeds both rage meters and starts the red flash, but does not test for death. CheckHealth(),
 * called separately, sees low or zero health and raises the danger cue or runs Die(). AddRage()
 * fills the meter until preparingRage blocks further gain. The state they share lives in the
 * fighter class F and is reached through self().
 */
#pragma once

// The bodies of PlayerFighterRules; included only by the fighters' sources.

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "fighter/ComboSystem.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighterRules.h"
#include "fighter/PunchCollider.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "settings/GameSettings.h"

namespace fighterrules {
// Layers of the fighter's animator. Die() plays its pose on all three, so no layer keeps showing
// an earlier state.
constexpr int kMoveLayer = 0;
constexpr int kArmsLayer = 1;
constexpr int kBlockLayer = 2;
constexpr float kBlockedShare = 1.0f / 6.0f;
constexpr float kBossRageShare = 0.5f;
// Compared with health / maxHealth: out of 100, a health of 14 warns and 15 does not.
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

inline void PlaySound(const engine::Asset<engine::AudioClip>& clip) {
    if (SFX_Manager* sfx = SFX_Manager::Instance.get()) sfx->PlayOneShot(clip);
}

inline float Clamp01(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}
}  // namespace fighterrules

template <class F>
void PlayerFighterRules<F>::DescribeRage(engine::TypeBuilder<F>& t) {
    t.section("RAGE");
    t.field("ui_rage_field", &F::ui_rage_field);
    t.field("ui_rage_button", &F::ui_rage_button);
    t.runtime("Rage", &F::Rage);
    t.runtime("preparingRage", &F::preparingRage);
    t.field("rageAdd", &F::rageAdd);
    t.field("rageDuration", &F::rageDuration);
    t.field("maxRage", &F::maxRage);
    t.runtime("currentRageValue", &F::currentRageValue);
    t.field("ps_punch_l", &F::ps_punch_l);
    t.field("ps_punch_r", &F::ps_punch_r);
    t.field("sfx_rage", &F::sfx_rage);
}

template <class F>
void PlayerFighterRules<F>::DescribeHealth(engine::TypeBuilder<F>& t, const char* unhurt) {
    t.section("HEALTH");
    t.required("healthcomponent", &F::healthcomponent, unhurt);
    t.runtime("maxHealth", &F::maxHealth);
    t.field("ui_health", &F::ui_health);
    t.field("ui_damage", &F::ui_damage);
    t.field("sfx_danger", &F::sfx_danger);
    t.field("sfx_death", &F::sfx_death);
    t.runtime("danger", &F::danger);
}

template <class F>
void PlayerFighterRules<F>::DescribeHashes(engine::TypeBuilder<F>& t) {
    t.runtime("_anim_combat_idle", &F::_anim_combat_idle);
    t.runtime("_anim_punch_up_right", &F::_anim_punch_up_right);
    t.runtime("_anim_punch_up_left", &F::_anim_punch_up_left);
    t.runtime("_anim_punch_left", &F::_anim_punch_left);
    t.runtime("_anim_punch_right", &F::_anim_punch_right);
    t.runtime("_anim_block_idle", &F::_anim_block_idle);
    t.runtime("_anim_block", &F::_anim_block);
    t.runtime("_anim_shake_block", &F::_anim_shake_block);
}

template <class F>
void PlayerFighterRules<F>::DescribeOperations(engine::TypeBuilder<F>& t) {
    // Declared here, not in F: the member pointers are taken as F's.
    t.operation("Move", static_cast<void (F::*)(int)>(&F::Move));
    t.operation("BlockDown", static_cast<void (F::*)()>(&F::BlockDown));
    t.operation("BlockUp", static_cast<void (F::*)()>(&F::BlockUp));
    t.operation("Damage", static_cast<void (F::*)(float)>(&F::Damage));
    t.operation("AddRage", static_cast<void (F::*)(float)>(&F::AddRage));
}

// Answers with a full bar when there is no Health or maxHealth is not above 0, which avoids the
// division and keeps the danger warning quiet. A health of 30 out of 120 gives 0.25.
template <class F>
float PlayerFighterRules<F>::HealthFill() const {
    const Health* h = self().healthcomponent.get();
    const float maxHealth = self().maxHealth;
    if (!h || maxHealth <= 0) return 1.0f;
    return h->health / maxHealth;
}

template <class F>
void PlayerFighterRules<F>::SetRageFill() {
    const F& f = self();
    if (engine::UIImage* meter = f.ui_rage_field.get())
        meter->setFillAmount(f.maxRage > 0 ? f.currentRageValue / f.maxRage : 0.0f);
}

template <class F>
void PlayerFighterRules<F>::Damage(float dam) {
    using namespace fighterrules;
    F& f = self();
    // Rejected before anything changes, so such a blow costs no health and brings no rage, shake,
    // rumble or sound.
    if (f.inFinishHim || f.playerState == PlayerState::Death) return;
    Health* h = f.healthcomponent.get();
    if (!h) return;  // reported on creation
    const bool blocked = f.playerState == PlayerState::Block;
    // A blow of 12 costs 12 health in the open and about 2 while blocking.
    h->Damage(blocked ? dam * kBlockedShare : dam);
    if (engine::UIImage* bar = f.ui_health.get()) bar->setFillAmount(HealthFill());
    if (blocked) f.SwitchLayer(f._anim_shake_block, kBlockLayer);
    // Both sides gain rage from a hit, blocked or not: the fighter its full rageAdd, the boss half
    // of its own, so a value of 10 gives it 5.
    AddRage(f.rageAdd);
    if (BossBehaviour* boss = f.bossBehaviour.get()) {
        boss->AddRage(boss->rageAdd * kBossRageShare);
        // A blocked hit shakes half as hard, in whole numbers.
        const int shake = blocked ? boss->cameraShake / 2 : boss->cameraShake;
        if (CameraManager* camera = CameraManager::Instance.get())
            camera->Shake(static_cast<float>(shake));
    }
    // The pad answers a hit taken, and a blocked one more softly.
    if (blocked)
        PlayRumble(f.world(), kBlockRumble.low, kBlockRumble.high, kBlockRumble.seconds);
    else
        PlayRumble(f.world(), kHitRumble.low, kHitRumble.high, kHitRumble.seconds);
    SFX_Manager* sfx = SFX_Manager::Instance.get();
    if (blocked) {
        if (sfx) sfx->Block();
        return;
    }
    if (sfx) sfx->Damage();
    // The running flash is stopped first; two at once would both write the colour, and the older
    // one would hide the image too early.
    if (f.damageCoroutine) this->stopRoutine(f.damageCoroutine);
    f.damageCoroutine = this->startRoutine(DamageAnim());
}

template <class F>
engine::Routine PlayerFighterRules<F>::DamageAnim() {
    using namespace fighterrules;
    // Held as a reference and looked up again after each wait, since the image may be gone by the
    // time the routine resumes.
    engine::Ref<engine::UIImage> flash = self().ui_damage;
    if (!flash) co_return;
    flash->color = {1, 0, 0, 1};
    flash->object().setActive(true);
    double elapsed = 0;
    // The alpha falls in a straight line from 1: after 0.05 s of the 0.15 s it is about 0.67.
    while (elapsed < kFlashSeconds) {
        if (engine::UIImage* f = flash.get())
            f->color = {1, 0, 0, Clamp01(1.0 - elapsed / kFlashSeconds)};
        elapsed += this->time().deltaTimeD();
        co_await engine::NextFrame();
    }
    if (engine::UIImage* f = flash.get()) {
        f->color = {1, 0, 0, 0};
        f->object().setActive(false);
    }
}

// A death is noticed at the next call of this, not inside the blow. Zero health is tested before
// the danger share, so a blow that kills outright raises no warning.
template <class F>
void PlayerFighterRules<F>::CheckHealth() {
    using namespace fighterrules;
    F& f = self();
    if (f.playerState == PlayerState::Death) return;
    const Health* h = f.healthcomponent.get();
    if (!h) return;  // reported on creation
    if (h->health <= 0) {
        Die();
    } else if (HealthFill() < kDangerFill && !f.danger) {
        f.danger = true;  // once per match
        PlaySound(f.sfx_danger);
        cue.raise(FightCue::Danger);
    }
}

template <class F>
void PlayerFighterRules<F>::Die() {
    using namespace fighterrules;
    F& f = self();
    this->stopAllRoutines();
    // The routine behind this handle was just stopped, so the handle is dropped with it.
    f.damageCoroutine = {};
    f.StopCoroutines();
    // Stopping the rage routine would leave its loop and fist effects running.
    f.StopRage();
    // From here on Damage(), CheckHealth(), Move() and both block calls return at once.
    f.playerState = PlayerState::Death;
    // A fist still armed from a punch would go on sweeping in its own update and could hit the
    // boss after the death.
    if (PunchCollider* left = f.colliderPunchLeft.get()) left->attackState = AttackState::Idle;
    if (PunchCollider* right = f.colliderPunchRight.get()) right->attackState = AttackState::Idle;
    if (engine::Animator* a = f.animator.get())
        for (int layer : {kMoveLayer, kArmsLayer, kBlockLayer}) a->play("Death", layer);
    PlaySound(f.sfx_death);
    CameraManager* camera = CameraManager::Instance.get();
    if (camera && camera->animator) camera->animator->play("Death");
    // Raised last, so that GameManager::GameOver(), which listens, meets a fighter already stopped
    // and marked dead.
    died.raise();
}

template <class F>
void PlayerFighterRules<F>::AddRage(float rag) {
    F& f = self();
    // Nothing is gained during rage or while a full bar waits to be used, so the ready cue comes
    // once per filling. The value may pass the limit: 95 plus 10 is kept as 105 with a maxRage of
    // 100.
    if (f.Rage || f.preparingRage) return;
    f.currentRageValue += rag;
    SetRageFill();
    if (f.currentRageValue < f.maxRage) return;
    if (engine::AudioSource* source = f.audioSource.get()) source->playOneShot(f.sfx_rage);
    cue.raise(FightCue::RageReady);
    if (f.ui_rage_button) f.ui_rage_button->setActive(true);
    f.preparingRage = true;
}

template <class F>
void PlayerFighterRules<F>::BlockDown() {
    using namespace fighterrules;
    F& f = self();
    if (f.playerState == PlayerState::Death || f.playerState == PlayerState::Static) return;
    // The block press also counts as a combo token, added before the pose changes.
    if (ComboSystem* fatality = ComboSystem::Instance.get()) fatality->AddCombo(F::_bl);
    f.StopCoroutines();
    f.playerState = PlayerState::Block;
    // The arms go back to idle so that a punch in progress does not carry on beside the block
    // pose.
    f.SwitchLayer(f._anim_combat_idle, kArmsLayer);
    f.SwitchLayer(f._anim_block, kBlockLayer);
}

template <class F>
void PlayerFighterRules<F>::BlockUp() {
    using namespace fighterrules;
    F& f = self();
    // A release returns to Idle from other states, but it must not revive a dead fighter or free a
    // frozen one.
    if (f.playerState == PlayerState::Death || f.playerState == PlayerState::Static) return;
    f.playerState = PlayerState::Idle;
    f.SwitchLayer(f._anim_combat_idle, kArmsLayer);
    f.SwitchLayer(f._anim_block_idle, kBlockLayer);
}

template <class F>
void PlayerFighterRules<F>::Move(int anim) {
    const PlayerState state = self().playerState;
    // The state is tested when the move is requested and not again after the delay; a death in
    // between cancels the move, because Die() stops all routines.
    if (state == PlayerState::Death || state == PlayerState::Static) return;
    this->startRoutine(DelayedAnimPlayer(anim));
}

template <class F>
engine::Routine PlayerFighterRules<F>::DelayedAnimPlayer(int anim) {
    co_await engine::Seconds(fighterrules::kMoveDelay);
    if (engine::Animator* a = self().animator.get()) a->crossFade(anim, fighterrules::kMoveFade);
}
