// BossBehaviour: the rage meter, the rage itself, its attack rhythm and the
// effects content can call during it.

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "common/RandomDraw.h"
#include "engine/core/world.h"
#include "fighter/PlayerFighter.h"
#include "presentation/SFX_Manager.h"
#include "settings/GameSettings.h"

void BossBehaviour::SetRageFill(float fill) {
    if (ui_rage) ui_rage->setFillAmount(fill);
}

// Once the meter has filled, further calls are ignored until FinishRage clears PreparingRage, so
// each filling raises RageReady once. With maxRage 10 and 8 stored, adding 3 gives 11 and starts
// the preparation.
void BossBehaviour::AddRage(float rag) {
    if (PreparingRage || bossState == BossState::Rage) return;
    currentRageValue += rag;
    SetRageFill(currentRageValue / maxRage);
    if (currentRageValue >= maxRage) {
        PreparingRage = true;
        preparingRageDuration = static_cast<float>(DrawInclusive(world().random(), 2, 4));
        PlayOneShot(sfx_rage);
        cue.raise(FightCue::RageReady);
    }
}

// Old routines are stopped before RageMode is started at the end; the other way round, the stop
// could end the new rage too. The guard keeps a second call from starting a second RageMode.
void BossBehaviour::StartRage() {
    if (bossState == BossState::Rage || bossState == BossState::Static ||
        bossState == BossState::Death)
        return;
    bossState = BossState::Rage;
    rageState = RageState::StartRage;
    StopBossRoutines();
    StopAllPunches();
    cue.raise(FightCue::RageStarted);
    SetFighterFrozen(true);
    ShowObject(rage_eyes, true);
    if (flag_animator) flag_animator->object().setActive(true);
    CrossFade("StartRage", 0);
    CrossFade("StartRage", 1);
    CrossFade("Rage", 2);
    SilenceForCutscene();
    PlayOneShot(sfx_ragemode);
    start_rage_action.invoke();
    startRoutine(RageMode(rageDuration));
}

// Runs the rage on a fixed timeline: the fighter is released after 0.3 s, and attacks begin 2.4 s
// plus startDelayedAttackRage after the start.
engine::Routine BossBehaviour::RageMode(float duration) {
    currentRageValue = maxRage;
    SetRageFill(1.0f);
    co_await engine::Seconds(0.3);

    if (!sfx_rage_voice.empty())
        PlayOneShot(sfx_rage_voice[DrawIndex(world().random(), sfx_rage_voice.size())]);
    SetFighterFrozen(false);
    co_await engine::Seconds(2.1);

    rageState = RageState::RunRage;
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (sfx && sfx->audioSource_Game) sfx->audioSource_Game->play();
    CrossFade("Rage", 1);
    CrossFade("Idle", 2);
    CrossFade("Rage", 3);
    co_await engine::Seconds(startDelayedAttackRage);

    // The normal values are kept as locals, which survive every wait, and are put back after the
    // loop.
    const int keptShake = cameraShake;
    const float keptDamage = damage;
    const float keptSpeed = speedMove;
    const float drainOrigin = currentRageValue;
    cameraShake = cameraShakeRage;
    damage = ragedamage;
    speedMove = 350;
    float clock = 0;
    while (clock < duration) {
        RunRageAttack();
        // The meter drains in a straight line: with duration 10 and clock 2.5, fraction is 0.25
        // and three quarters remain. A zero duration skips the loop altogether.
        const float fraction = duration > 0 ? std::clamp(clock / duration, 0.0f, 1.0f) : 1.0f;
        currentRageValue = drainOrigin * (1.0f - fraction);
        SetRageFill(currentRageValue / maxRage);
        clock += time().deltaTime();
        co_await engine::NextFrame();
    }

    timeAttackRage = 0;
    cameraShake = keptShake;
    damage = keptDamage;
    speedMove = keptSpeed;
    FinishRage();
    // Drawn last, because FinishRage writes Idle and would overwrite a state chosen earlier.
    RandomState();
}

void BossBehaviour::RunRageAttack() {
    // The comparison is strict and the raising frame adds no time: with a delay of 1 s and frames
    // of 0.25 s, the sixth call raises the attack.
    if (timeAttackRage > delayedAttackRage) {
        timeAttackRage = 0;
        // BossWindUp reads this count to choose the pose for the next attack.
        ++rageAttacks;
        update_delay_rage_action.invoke();
    } else {
        timeAttackRage += time().deltaTime();
    }
}

void BossBehaviour::FinishRage() {
    finish_rage_action.invoke();
    currentRageValue = 0;
    SetRageFill(0.0f);
    PreparingRage = false;
    timePreparingRage = 0;
    ResumeMusic();
    cue.raise(FightCue::RageEnded);
    ShowObject(rage_eyes, false);
    if (flag_animator) flag_animator->object().setActive(false);
    CrossFade("Idle", 1);
    CrossFade("Idle", 3);
    rageState = RageState::FinishRage;
    // A boss who died during the rage must stay dead, so Idle is not written over Death.
    if (bossState != BossState::Death) bossState = BossState::Idle;
}

void BossBehaviour::CameraShake() {
    Shake(10);
}

void BossBehaviour::StartSlowMotion(float duration) {
    // An older slow motion left running would set the scale back to 1.0 in the middle of the new
    // one.
    StopSlowMotion(false);
    slowMotion_ = startRoutine(PlaySlowAnim(duration));
}

void BossBehaviour::StopSlowMotion(bool restoreTime) {
    if (!isRoutineRunning(slowMotion_)) return;
    stopRoutine(slowMotion_);
    // A stopped PlaySlowAnim never reaches its own last line, so the scale has to be restored
    // here.
    if (restoreTime) world().time().setTimeScale(1.0);
}

engine::Routine BossBehaviour::PlaySlowAnim(float duration) {
    // Less slow as the player reduces motion; the wait is in game time either way.
    world().time().setTimeScale(SlowMotionScale(world(), 0.2));
    // At a scale of 0.2, a duration of 1 lasts 5 real seconds.
    co_await engine::Seconds(duration);
    world().time().setTimeScale(1.0);
}
