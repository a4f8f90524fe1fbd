/*
 * Fires shots from the punch controls while the component is enabled, and keeps the animator's
 * "Gun" flag in step with that. onUpdate picks a side, and ShootLeft or ShootRight passes that
 * side's constant description to Shoot, which arms its fist, disarms the other and starts a
 * cooldown. Each side has its own flag, so one can fire while the other waits, but both use the
 * same cooldownTime. Static mode stops the reading of controls and returns both sides to idle.
 */
#include "shooter/ShootBehaviour.h"

#include "engine/core/describe.h"
#include "fighter/ControlsManager.h"
#include "fighter/PunchCollider.h"
#include "presentation/SFX_Manager.h"
#include "shooter/ShotLayers.h"

// What tells the two shots apart.
struct ShootBehaviour::Side {
    // Set to `shoot` when the side fires and back to `idle` by its cooldown routine; while set,
    // Shoot refuses this side only.
    ShootState ShootBehaviour::*flag;
    engine::Asset<engine::AudioClip> ShootBehaviour::*sound;
    // Points at the hash member, which the constructor fills from the full "layer.state" name, so
    // the hash is not worked out again for each shot.
    int ShootBehaviour::*anim;
    int layer;
    engine::Ref<PunchCollider> ShootBehaviour::*armed;
    engine::Ref<PunchCollider> ShootBehaviour::*other;
    AttackState attack;
    engine::RoutineHandle ShootBehaviour::*routine;
};

ShootBehaviour::ShootBehaviour()
    : _anim_gun(engine::animHash("Gun")),
      _anim_shoot_left(engine::animHash("Shooter Left.Shoot_Left")),
      _anim_shoot_right(engine::animHash("Shooter Right.Shoot_Right")) {}

void ShootBehaviour::describe(engine::TypeBuilder<ShootBehaviour>& t) {
    using C = ShootBehaviour;
    t.field("animator", &C::animator);
    t.runtime("playerState", &C::playerState);
    t.required("colliderPunchLeft", &C::colliderPunchLeft, "the left side's shots never hit");
    t.required("colliderPunchRight", &C::colliderPunchRight, "the right side's shots never hit");
    t.runtime("shoot_left", &C::shoot_left);
    t.runtime("shoot_right", &C::shoot_right);
    t.field("cooldownTime", &C::cooldownTime).unit("s");
    t.field("audioSource", &C::audioSource);
    t.field("sfx_shot_left", &C::sfx_shot_left);
    t.field("sfx_shot_right", &C::sfx_shot_right);
    t.runtime("_anim_gun", &C::_anim_gun);
    t.runtime("_anim_shoot_left", &C::_anim_shoot_left);
    t.runtime("_anim_shoot_right", &C::_anim_shoot_right);

    t.operation("ShootLeft", &C::ShootLeft);
    t.operation("ShootRight", &C::ShootRight);
    t.operation("startstaticmode", &C::startstaticmode);
    t.operation("finishstaticmode", &C::finishstaticmode);
    t.operation("StopRage", &C::StopRage);

    t.animatorContract("animator", &C::animator,
                       {"Shooter Left.Shoot_Left", "Shooter Left.Idle", "Shooter Right.Shoot_Right",
                        "Shooter Right.Idle"},
                       {"Gun"});
}

void ShootBehaviour::onCreate() {
    animator = getComponent<engine::Animator>();
    // Reported but not fatal: each later use of the animator checks it first, so shots still sound
    // and arm the fists without one.
    if (!animator)
        sceneError("animator", "no Animator on the fighter's object; gun mode shows nothing");
    // Enabled from the start: the fighter must not punch in its first frame.
    if (enabled()) SetGun(true);
}

// SetGun does nothing while `animator` is empty, so onCreate repeats the call once it has looked
// the animator up.
void ShootBehaviour::onEnable() {
    SetGun(true);
}

void ShootBehaviour::onDisable() {
    SetGun(false);
}

void ShootBehaviour::SetGun(bool on) {
    if (engine::Animator* a = animator.get()) a->setBool("Gun", on);
}

void ShootBehaviour::onUpdate() {
    if (playerState == PlayerState::Static) return;
    if (ControlsManager::Paused(world())) return;
    ControlsManager* controls = ControlsManager::For(*this);
    if (!controls) return;
    // The left controls are tested first: with Z and M pressed in one frame only ShootLeft is
    // called, even if the left side is still cooling down. A press during a cooldown is not kept
    // for later.
    if (controls->Z || controls->X)
        ShootLeft();
    else if (controls->N || controls->M)
        ShootRight();
}

void ShootBehaviour::ShootLeft() {
    static const Side side{&ShootBehaviour::shoot_left,
                           &ShootBehaviour::sfx_shot_left,
                           &ShootBehaviour::_anim_shoot_left,
                           kShootLeftLayer,
                           &ShootBehaviour::colliderPunchLeft,
                           &ShootBehaviour::colliderPunchRight,
                           AttackState::PunchLeft,
                           &ShootBehaviour::cooltime_coroutine_l};
    Shoot(side);
}

void ShootBehaviour::ShootRight() {
    static const Side side{&ShootBehaviour::shoot_right,
                           &ShootBehaviour::sfx_shot_right,
                           &ShootBehaviour::_anim_shoot_right,
                           kShootRightLayer,
                           &ShootBehaviour::colliderPunchRight,
                           &ShootBehaviour::colliderPunchLeft,
                           AttackState::PunchRight,
                           &ShootBehaviour::cooltime_coroutine_r};
    Shoot(side);
}

void ShootBehaviour::Shoot(const Side& side) {
    if (this->*side.flag == ShootState::shoot) return;
    if (engine::AudioSource* source = audioSource.get())
        SFX_Manager::PlayVaried(world(), *source, this->*side.sound);
    // Has to come before the fist is armed, because it sets both fists to Idle.
    StopCoroutines();
    this->*side.flag = ShootState::shoot;
    if (engine::Animator* a = animator.get()) a->crossFade(this->*side.anim, 0.0f, side.layer);
    if (PunchCollider* armed = (this->*side.armed).get()) armed->attackState = side.attack;
    if (PunchCollider* other = (this->*side.other).get()) other->attackState = AttackState::Idle;
    this->*side.routine = startRoutine(shoot(side.flag));
}

// With a cooldownTime of 0.5, a left shot at 0 s and a right one at 0.2 s are ready again at 0.5 s
// and 0.7 s. Only the flag changes here: the fist is left as it is, since no timer in this class
// disarms it.
engine::Routine ShootBehaviour::shoot(ShootState ShootBehaviour::*flag) {
    co_await engine::Seconds(cooldownTime);
    this->*flag = ShootState::idle;
}

// Ends no routine, whatever the name suggests: it only disarms the fists, and running cooldowns go
// on.
void ShootBehaviour::StopCoroutines() {
    if (PunchCollider* left = colliderPunchLeft.get()) left->attackState = AttackState::Idle;
    if (PunchCollider* right = colliderPunchRight.get()) right->attackState = AttackState::Idle;
}

// A second call while already Static changes nothing, so the animations are not restarted.
void ShootBehaviour::startstaticmode() {
    if (playerState == PlayerState::Static) return;
    playerState = PlayerState::Static;
    StopCoroutines();
    shoot_left = ShootState::idle;
    shoot_right = ShootState::idle;
    // Each side's shot plays on its own layer, so both layers must be sent to Idle, or a shot
    // under way would play on in static mode.
    if (engine::Animator* a = animator.get()) {
        a->crossFade("Idle", 0.0f, kShootLeftLayer);
        a->crossFade("Idle", 0.0f, kShootRightLayer);
    }
}

// The flags were cleared on the way in, so either side can fire at the next update without waiting
// out an earlier cooldown.
void ShootBehaviour::finishstaticmode() {
    playerState = PlayerState::Idle;
}

void ShootBehaviour::StopRage() {
    if (engine::AudioSource* source = audioSource.get()) source->stop();
}
