/*
 * Turns the player's controls into shots, blocking and rage. Each frame onUpdate checks health,
 * then reads the controls, and ShootLeft or ShootRight hands Shoot a Side that says which members
 * to use. An attack disarms both fists, arms one and starts AttackTime, which disarms them again;
 * a separate cooldown routine for each side decides when that side may fire again. Block, Static
 * and Death in playerState refuse attacks, and the match freezes and releases the shooter through
 * StartStaticMode and FinishStaticMode. Rage runs in a routine of its own and raises damage while
 * it lasts.
 */
#include "shooter/CharacterShooter.h"

#include "engine/core/describe.h"

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "fighter/FightActions.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighterRules_impl.h"
#include "fighter/PunchCollider.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "shooter/ShotLayers.h"

namespace {
// Layer numbers handed to crossFade; they have to agree with the layer order of the shooter's
// animator.
constexpr int kArmsLayer = 1;
constexpr int kBlockLayer = 2;
constexpr float kRageDamageFactor = 3;

void Disarm(const engine::Ref<PunchCollider>& fist) {
    if (PunchCollider* c = fist.get()) c->attackState = AttackState::Idle;
}
}  // namespace

// What tells the two shots apart.
struct CharacterShooter::Side {
    // Members are named by pointer, so one constant Side serves every shooter: Shoot applies it to
    // its own object with this->*.
    ShootState CharacterShooter::*flag;
    engine::Asset<engine::AudioClip> CharacterShooter::*sound;
    // A bare state name, used together with `layer`; the names hashed in the constructor carry a
    // prefix such as "Arms." instead.
    const char* anim;
    int layer;
    engine::Ref<PunchCollider> CharacterShooter::*armed;
    engine::Ref<PunchCollider> CharacterShooter::*other;
    AttackState attack;
    float CharacterShooter::*cooldown;
    engine::RoutineHandle CharacterShooter::*routine;
};

// What tells the two upper punches apart.
struct CharacterShooter::UpperPunch {
    int CharacterShooter::*anim;
    engine::Ref<PunchCollider> CharacterShooter::*armed;
    engine::Ref<PunchCollider> CharacterShooter::*other;
    AttackState attack;
};

CharacterShooter::CharacterShooter()
    : _anim_combat_idle(engine::animHash("Arms.Idle")),
      _anim_punch_up_right(engine::animHash("Arms.Punch_Up_Right")),
      _anim_punch_up_left(engine::animHash("Arms.Punch_Up_Left")),
      _anim_punch_left(engine::animHash("Arms.Punch_Left")),
      _anim_punch_right(engine::animHash("Arms.Punch_Right")),
      _anim_block_idle(engine::animHash("Block.Idle")),
      _anim_block(engine::animHash("Block.Block")),
      _anim_shake_block(engine::animHash("Block.Shake_Block")) {}

void CharacterShooter::describe(engine::TypeBuilder<CharacterShooter>& t) {
    using C = CharacterShooter;
    t.field("animator", &C::animator);
    t.runtime("playerState", &C::playerState);
    t.field("bossBehaviour", &C::bossBehaviour);
    t.runtime("inFinishHim", &C::inFinishHim);
    t.section("COMBAT");
    t.runtime("shoot_left", &C::shoot_left);
    t.runtime("shoot_right", &C::shoot_right);
    t.field("cooldownTime", &C::cooldownTime);
    t.field("cooldownTime_", &C::cooldownTime_);
    t.field("timeAttack", &C::timeAttack);
    t.required("colliderPunchLeft", &C::colliderPunchLeft, "the left shots never hit");
    t.required("colliderPunchRight", &C::colliderPunchRight, "the right shots never hit");
    t.field("damage", &C::damage);
    t.field("audioSource", &C::audioSource);
    t.field("sfx_shot_left", &C::sfx_shot_left);
    t.field("sfx_shot_right", &C::sfx_shot_right);
    DescribeRage(t);
    DescribeHealth(t, "the shooter cannot be hurt");
    t.section("");
    DescribeHashes(t);

    DescribeOperations(t);
    t.operation("ShootLeft", &C::ShootLeft);
    t.operation("ShootRight", &C::ShootRight);
    t.operation("PunchUpLeft", &C::PunchUpLeft);
    t.operation("PunchUpRight", &C::PunchUpRight);
    t.operation("SetAddRage", &C::SetAddRage);
    t.operation("StartRage", &C::StartRage);
    t.operation("StopRage", &C::StopRage);
    t.operation("StartStaticMode", &C::StartStaticMode);
    t.operation("FinishStaticMode", &C::FinishStaticMode);

    t.animatorContract(
        "animator", &C::animator,
        {"Move.Idle", "Move.Death", "Arms.Idle", "Arms.Punch_Up_Right", "Arms.Punch_Up_Left",
         "Arms.Death", "Block.Idle", "Block.Block", "Block.Shake_Block", "Block.Death",
         "Shooter Left.Idle", "Shooter Left.Shoot_Left", "Shooter Right.Idle",
         "Shooter Right.Shoot_Right"});
}

void CharacterShooter::onCreate() {
    animator = getComponent<engine::Animator>();
    if (!animator)
        sceneError("animator", "no Animator on the shooter's object; it plays no animation");
    // The health held at this moment becomes the full amount, so the Health component needs its
    // starting value before this runs.
    if (Health* h = healthcomponent.get()) maxHealth = h->health;
}

void CharacterShooter::onUpdate() {
    CheckHealth();
    if (playerState == PlayerState::Death) return;
    // A paused fight takes no input and keeps a held block as it was.
    if (ControlsManager::Paused()) return;
    // May be null. Shots and blocking then do nothing and a held block stays, but the rage action
    // below is still read.
    ControlsManager* controls = ControlsManager::For(*this);
    if (controls && playerState == PlayerState::Block && !controls->SpaceBar) {
        playerState = PlayerState::Idle;
        SwitchLayer(_anim_combat_idle, kArmsLayer);
        SwitchLayer(_anim_block_idle, kBlockLayer);
        return;
    }
    if (controls && playerState == PlayerState::Idle) {
        // One action a frame, in the order Z, M, block: with Z and M both down only the left side
        // is asked to fire, and the rage action waits for another frame.
        if (controls->Z) return ShootLeft();
        if (controls->M) return ShootRight();
        if (controls->SpaceBar) {
            // Keeps the last shot's fist from staying armed behind the guard.
            StopCoroutines();
            playerState = PlayerState::Block;
            SwitchLayer(_anim_combat_idle, kArmsLayer);
            SwitchLayer(_anim_block, kBlockLayer);
            return;
        }
    }
    if (world().input().actionDown(FightActions::Rage) && preparingRage) StartRage();
}

void CharacterShooter::SwitchLayer(int stateHash, int layer) {
    if (engine::Animator* a = animator.get()) a->crossFade(stateHash, 0.0f, layer);
}

// ---- Shots ----

void CharacterShooter::ShootLeft() {
    static const Side side{&CharacterShooter::shoot_left,
                           &CharacterShooter::sfx_shot_left,
                           "Shoot_Left",
                           kShootLeftLayer,
                           &CharacterShooter::colliderPunchLeft,
                           &CharacterShooter::colliderPunchRight,
                           AttackState::PunchLeft,
                           &CharacterShooter::cooldownTime,
                           &CharacterShooter::cooltime_coroutine_l};
    Shoot(side);
}

void CharacterShooter::ShootRight() {
    static const Side side{&CharacterShooter::shoot_right,
                           &CharacterShooter::sfx_shot_right,
                           "Shoot_Right",
                           kShootRightLayer,
                           &CharacterShooter::colliderPunchRight,
                           &CharacterShooter::colliderPunchLeft,
                           AttackState::PunchRight,
                           &CharacterShooter::cooldownTime_,
                           &CharacterShooter::cooltime_coroutine_r};
    Shoot(side);
}

void CharacterShooter::Shoot(const Side& side) {
    // Death is final: a shot's cooldown would set a dead shooter Idle again.
    if (playerState == PlayerState::Block || playerState == PlayerState::Static ||
        playerState == PlayerState::Death || this->*side.flag == ShootState::shoot)
        return;
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(this->*side.sound);
    // Has to come before the arming below, since it disarms both fists. It also ends the previous
    // window: with timeAttack 0.5, a left shot at 0 and a right one at 0.3, the old window would
    // otherwise disarm the right fist at 0.5 instead of 0.8.
    StopCoroutines();
    this->*side.flag = ShootState::shoot;
    if (engine::Animator* a = animator.get()) a->crossFade(side.anim, 0.0f, side.layer);
    if (PunchCollider* armed = (this->*side.armed).get()) armed->attackState = side.attack;
    Disarm(this->*side.other);
    // The cooldown is read now and handed over by value, so a later change to the field does not
    // affect this shot.
    this->*side.routine = startRoutine(shoot(side.flag, this->*side.cooldown));
    attack_coroutine = startRoutine(AttackTime(timeAttack));
}

// Until the flag is idle again, Shoot turns this side away. Flag and cooldown are parameters so
// that both sides can wait at the same time, each in its own run.
engine::Routine CharacterShooter::shoot(ShootState CharacterShooter::*flag, float cooldown) {
    co_await engine::Seconds(cooldown);
    playerState = PlayerState::Idle;
    this->*flag = ShootState::idle;
}

// Need not ask which fist was armed: StopCoroutines ends the old window before each new attack, so
// attack_coroutine stands for the newest one.
engine::Routine CharacterShooter::AttackTime(float timeatk) {
    co_await engine::Seconds(timeatk);
    Disarm(colliderPunchLeft);
    Disarm(colliderPunchRight);
}

// The shared first step of attacks, blocking and freezing. It leaves the shoot flags alone, so a
// block does not shorten the wait for the next shot.
void CharacterShooter::StopCoroutines() {
    Disarm(colliderPunchLeft);
    Disarm(colliderPunchRight);
    // Stopped through a copy: the field keeps the last handle.
    if (attack_coroutine) {
        engine::RoutineHandle h = attack_coroutine;
        stopRoutine(h);
    }
}

// ---- Upper punches ----

void CharacterShooter::PunchUpLeft() {
    static const UpperPunch punch{&CharacterShooter::_anim_punch_up_left,
                                  &CharacterShooter::colliderPunchLeft,
                                  &CharacterShooter::colliderPunchRight, AttackState::PunchUpLeft};
    Punch(punch);
}

void CharacterShooter::PunchUpRight() {
    static const UpperPunch punch{&CharacterShooter::_anim_punch_up_right,
                                  &CharacterShooter::colliderPunchRight,
                                  &CharacterShooter::colliderPunchLeft, AttackState::PunchUpRight};
    Punch(punch);
}

// Unlike a shot, a punch takes the Attack state, which refuses a second punch. The shoot flags are
// not tested: a punch right after a shot ends that shot's window and arms its own fist.
void CharacterShooter::Punch(const UpperPunch& punch) {
    if (playerState == PlayerState::Attack || playerState == PlayerState::Block ||
        playerState == PlayerState::Static || playerState == PlayerState::Death)
        return;
    StopCoroutines();
    playerState = PlayerState::Attack;
    SwitchLayer(this->*punch.anim, kArmsLayer);
    if (PunchCollider* armed = (this->*punch.armed).get()) armed->attackState = punch.attack;
    Disarm(this->*punch.other);
    attack_coroutine = startRoutine(AttackTime(timeAttack));
}

// ---- Freezing ----

void CharacterShooter::StartStaticMode() {
    // Static must not overwrite Death, or FinishStaticMode would no longer see it and would set a
    // dead shooter Idle.
    if (playerState == PlayerState::Death || playerState == PlayerState::Static) return;
    StopCoroutines();
    playerState = PlayerState::Static;
    setEnabled(false);
    if (engine::Animator* a = animator.get()) {
        a->crossFade("Idle", 0.0f, kArmsLayer);
        a->crossFade("Idle", 0.0f, kBlockLayer);
    }
}

void CharacterShooter::FinishStaticMode() {
    // Releasing a dead shooter would only make it die a second time.
    if (playerState == PlayerState::Death) return;
    playerState = PlayerState::Idle;
    setEnabled(true);
}

// ---- Damage, health and rage ----

template class PlayerFighterRules<CharacterShooter>;

void CharacterShooter::SetAddRage(float r) {
    rageAdd = r;
}

void CharacterShooter::StartRage() {
    // The rage button is fight input too.
    if (ControlsManager::Paused()) return;
    // The Rage test prevents overlapping runs: a second RageMode would take the tripled damage as
    // normal, so 0.3 would go to 0.9, then 2.7, and end at 0.9.
    if (playerState == PlayerState::Death || playerState == PlayerState::Static || Rage) return;
    Rage = true;
    cue.raise(FightCue::RageStarted);
    if (engine::AudioSource* source = audioSource.get()) source->play();
    // The handle is not kept and StopCoroutines leaves this routine alone, so rage goes on through
    // shots, punches and blocks.
    startRoutine(RageMode(rageDuration));
    if (ui_rage_button) ui_rage_button->setActive(false);
}

// Fills the bar, then drains it evenly: with maxRage 100 and a duration of 5, two seconds in it
// stands at 100 * (1 - 2/5) = 60. A duration of 0 or less skips the loop, so nothing is divided by
// zero and the ending runs at once.
engine::Routine CharacterShooter::RageMode(float duration) {
    currentRageValue = maxRage;
    SetRageFill();
    const float start = maxRage;
    // Put back at the end, so a change made to damage while rage runs is overwritten then.
    const float normalDamage = damage;
    damage = normalDamage * kRageDamageFactor;
    if (engine::ParticleEffect* left = ps_punch_l.get()) left->play();
    if (engine::ParticleEffect* right = ps_punch_r.get()) right->play();
    double elapsed = 0;
    while (elapsed < duration) {
        currentRageValue = start * fighterrules::Clamp01(1.0 - elapsed / duration);
        SetRageFill();
        elapsed += time().deltaTimeD();
        co_await engine::NextFrame();
    }
    StopRage();
    damage = normalDamage;
    cue.raise(FightCue::RageEnded);
    // The loop's last pass ran short of the full duration and left a remainder: at 4.9 of 5
    // seconds the bar still holds 2 of 100.
    currentRageValue = 0;
    SetRageFill();
    Rage = false;
    preparingRage = false;
}

// Ends only the sound and the particles. Damage, the bar and the Rage flag are put back by
// RageMode after it calls this.
void CharacterShooter::StopRage() {
    if (engine::ParticleEffect* left = ps_punch_l.get()) left->stop();
    if (engine::ParticleEffect* right = ps_punch_r.get()) right->stop();
    if (engine::AudioSource* source = audioSource.get()) source->stop();
}
