/*
 * Turns the player's controls into left and right shots, a guard and rage, and offers two upper
 * punches on the same fists. ShootLeft and ShootRight each hand a constant description of their
 * side to Shoot, which plays the shot, arms one fist and starts two routines: one for the side's
 * cooldown, one for the shorter or longer time the fist stays armed. The cooldown routine makes
 * the side ready again and fires a press that BufferShots kept meanwhile. The sides share
 * playerState and the attack window, but each has its own flag, cooldown and kept press.
 */
#include "shooter/CharacterShooter.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <utility>

#include "boss/BossBehaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "fighter/FightActions.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter_describe.h"
#include "fighter/PunchCollider.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "shooter/ShotLayers.h"

// What tells the two shots apart.
struct CharacterShooter::Side {
    // Also tells which side this is: Shoot and the cooldown routine compare it with
    // &CharacterShooter::shoot_left to pick the left or right end time and kept press.
    ShootState CharacterShooter::*flag;
    engine::Asset<engine::AudioClip> CharacterShooter::*sound;
    const char* anim;  // the shot's state, on its own layer
    int layer;
    engine::Ref<PunchCollider> CharacterShooter::*armed;
    engine::Ref<PunchCollider> CharacterShooter::*other;
    AttackState attack;
    // A pointer to the member, not its value: the Side is built once and shared by all shooters,
    // so each shot reads the cooldown its own shooter has now.
    float CharacterShooter::*cooldown;  // the side's seconds before it fires again
    engine::RoutineHandle CharacterShooter::*routine;
};

// What tells the two upper punches apart.
struct CharacterShooter::UpperPunch {
    int CharacterShooter::*anim;
    engine::Ref<PunchCollider> CharacterShooter::*armed;
    engine::Ref<PunchCollider> CharacterShooter::*other;
    AttackState attack;
};

void CharacterShooter::describe(engine::TypeBuilder<CharacterShooter>& t) {
    using C = CharacterShooter;
    using fighterdescribe::Own;
    DescribeFrame(t);
    t.section("COMBAT");
    t.runtime("shoot_left", &C::shoot_left);
    t.runtime("shoot_right", &C::shoot_right);
    t.field("cooldownTime", &C::cooldownTime).unit("s");
    t.field("cooldownTime_", &C::cooldownTime_).unit("s");
    t.field("timeAttack", Own<C>(&C::timeAttack)).unit("s");
    t.required("colliderPunchLeft", Own<C>(&C::colliderPunchLeft), "the left shots never hit");
    t.required("colliderPunchRight", Own<C>(&C::colliderPunchRight), "the right shots never hit");
    t.field("damage", Own<C>(&C::damage));
    t.field("audioSource", Own<C>(&C::audioSource));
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

    // Names are "layer.state". Shoot plays the bare state name on a layer number, so "Shoot_Left"
    // must exist on the layer that kShootLeftLayer counts to.
    DescribeAnimator(
        t, {"Move.Idle", "Move.Death", "Arms.Idle", "Arms.Punch_Up_Right", "Arms.Punch_Up_Left",
            "Arms.Death", "Block.Idle", "Block.Block", "Block.Shake_Block", "Block.Death",
            "Shooter Left.Idle", "Shooter Left.Shoot_Left", "Shooter Right.Idle",
            "Shooter Right.Shoot_Right"});
}

void CharacterShooter::onCreate() {
    TakeAnimatorAndHealth("shooter");
}

// The order matters: health is checked even while the fight is paused, and a dead shooter gets no
// further. Each action returns, so one frame starts at most one of them from here; with Z and M
// pressed together, only the left shot is tried.
void CharacterShooter::onUpdate() {
    CheckHealth();
    if (playerState == PlayerState::Death) return;
    // A paused fight takes no input and keeps a held block as it was.
    if (ControlsManager::Paused(world())) return;
    ControlsManager* controls = ControlsManager::For(*this);
    if (controls && playerState == PlayerState::Block && !controls->SpaceBar) return GuardDown();
    // Must come before the Idle branch, which returns on a press: a press during the cooldown also
    // reaches ShootLeft or ShootRight there, is refused, and would otherwise be lost.
    if (controls) BufferShots(*controls);
    if (controls && playerState == PlayerState::Idle) {
        if (controls->Z) return ShootLeft();
        if (controls->M) return ShootRight();
        if (controls->SpaceBar) return GuardUp();
    }
    // Also reached while the guard is held, and when there is no ControlsManager, since rage reads
    // the world's input directly.
    if (world().input().actionDown(FightActions::Rage) && preparingRage) StartRage();
}

// ---- Shots ----

void CharacterShooter::ShootLeft() {
    static const Side side{.flag = &CharacterShooter::shoot_left,
                           .sound = &CharacterShooter::sfx_shot_left,
                           .anim = "Shoot_Left",
                           .layer = kShootLeftLayer,
                           .armed = &CharacterShooter::colliderPunchLeft,
                           .other = &CharacterShooter::colliderPunchRight,
                           .attack = AttackState::PunchLeft,
                           .cooldown = &CharacterShooter::cooldownTime,
                           .routine = &CharacterShooter::cooltime_coroutine_l};
    Shoot(side);
}

void CharacterShooter::ShootRight() {
    static const Side side{.flag = &CharacterShooter::shoot_right,
                           .sound = &CharacterShooter::sfx_shot_right,
                           .anim = "Shoot_Right",
                           .layer = kShootRightLayer,
                           .armed = &CharacterShooter::colliderPunchRight,
                           .other = &CharacterShooter::colliderPunchLeft,
                           .attack = AttackState::PunchRight,
                           .cooldown = &CharacterShooter::cooldownTime_,
                           .routine = &CharacterShooter::cooltime_coroutine_r};
    Shoot(side);
}

// Attack does not refuse a shot, so one can follow an upper punch. A refused call returns before
// any sound, animation or change of state.
void CharacterShooter::Shoot(const Side& side) {
    // Death is final: a shot's cooldown would set a dead shooter Idle again.
    if (playerState == PlayerState::Block || playerState == PlayerState::Static ||
        playerState == PlayerState::Death || this->*side.flag == ShootState::shoot)
        return;
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (engine::AudioSource* source = audioSource.get())
        source->playOneShot(this->*side.sound, 1.0f, sfx ? sfx->VariedPitch() : 1.0f);
    // Must run before the fist is armed, because it disarms both. It also ends the last shot's
    // attack window: with timeAttack 0.3, a left shot at 0 s and a right one at 0.2 s, the old
    // window would otherwise close at 0.3 s and cut the right shot short.
    StopCoroutines();
    this->*side.flag = ShootState::shoot;
    if (engine::Animator* a = animator.get()) a->crossFade(side.anim, 0.0f, side.layer);
    if (PunchCollider* armed = (this->*side.armed).get()) armed->attackState = side.attack;
    Disarm(this->*side.other);
    (side.flag == &CharacterShooter::shoot_left ? leftEndsAt_ : rightEndsAt_) =
        time().time() + this->*side.cooldown;
    // Waits the same cooldown that set the end time above, so the press buffer and the routine
    // agree: a shot at 10 s with a cooldown of 0.5 ends at 10.5 in both.
    this->*side.routine = startRoutine(shoot(side.flag, this->*side.cooldown));
    attack_coroutine = startRoutine(AttackTime(timeAttack));
}

// Waits out one side's cooldown, then makes that side ready. Setting Idle here is also what ends
// the Attack state of an upper punch thrown during the wait.
engine::Routine CharacterShooter::shoot(ShootState CharacterShooter::*flag, float cooldown) {
    co_await engine::Seconds(cooldown);
    playerState = PlayerState::Idle;
    // Has to be cleared before the kept press is fired below, since Shoot refuses a side whose
    // flag is still `shoot`.
    this->*flag = ShootState::idle;
    const bool left = flag == &CharacterShooter::shoot_left;
    // The exchange clears the kept press as it reads it, so it gives one shot and does not repeat
    // after the next cooldown.
    if (std::exchange(left ? bufferedLeft_ : bufferedRight_, false))
        left ? ShootLeft() : ShootRight();
}

// Only a side that is cooling down keeps a press; a ready side is fired by onUpdate itself. The
// press is a flag, not a count, so several presses in the window still give one shot.
void CharacterShooter::BufferShots(const ControlsManager& controls) {
    // A shot pressed in the last moment of its side's cooldown is fired as it ends.
    if (controls.Z && shoot_left == ShootState::shoot && InPressBuffer(leftEndsAt_))
        bufferedLeft_ = true;
    if (controls.M && shoot_right == ShootState::shoot && InPressBuffer(rightEndsAt_))
        bufferedRight_ = true;
}

// ---- Upper punches ----

void CharacterShooter::PunchUpLeft() {
    // Nothing in onUpdate leads to the upper punches; describe offers them as operations. They arm
    // the same fists as the shots, with an attack state of their own.
    static const UpperPunch punch{.anim = &CharacterShooter::_anim_punch_up_left,
                                  .armed = &CharacterShooter::colliderPunchLeft,
                                  .other = &CharacterShooter::colliderPunchRight,
                                  .attack = AttackState::PunchUpLeft};
    Punch(punch);
}

void CharacterShooter::PunchUpRight() {
    static const UpperPunch punch{.anim = &CharacterShooter::_anim_punch_up_right,
                                  .armed = &CharacterShooter::colliderPunchRight,
                                  .other = &CharacterShooter::colliderPunchLeft,
                                  .attack = AttackState::PunchUpRight};
    Punch(punch);
}

void CharacterShooter::Punch(const UpperPunch& punch) {
    // No cooldown follows: only a shot's cooldown, BlockUp or release ends Attack.
    if (!PunchRefused())
        ThrowPunch(this->*punch.anim, this->*punch.armed, this->*punch.other, punch.attack);
}
