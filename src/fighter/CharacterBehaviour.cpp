/*
 * Drives a fighter from the controls: an update follows the target, then starts a punch, a guard,
 * a power or rage as playerState allows. Punches and guards feed tokens to the combo systems, and
 * a later Idle update that finds a finished combo there starts its power. The four punches share
 * Punch and the four powers share StartPower and PlayPower, told apart by constant tables.
 * Routines carry the timing: CoolDown and PlayPower put playerState back to Idle, so a power has
 * to stop a running cooldown before it takes the state over.
 */
#include "fighter/CharacterBehaviour.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <utility>

#include "boss/BossBehaviour.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/FightActions.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter_describe.h"
#include "fighter/Power.h"
#include "fighter/PunchCollider.h"
#include "fighter/SimpleComboSystem.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "settings/GameSettings.h"

namespace {
constexpr float kFireballHeight = -25;  // design px: where the fireball sets off
}  // namespace

// What tells the four punches apart.
struct CharacterBehaviour::PunchKind {
    const char* token;  // its combo token
    // Pointers to members, applied with this->*, so one constant table serves any number of
    // fighters.
    engine::Asset<engine::AudioClip> CharacterBehaviour::*swoosh;
    int CharacterBehaviour::*anim;                          // played on the arms
    engine::Ref<PunchCollider> CharacterBehaviour::*armed;  // the fist that hits
    engine::Ref<PunchCollider> CharacterBehaviour::*other;  // disarmed
    AttackState attack;                                     // what the armed fist carries
};

// What tells the four powers apart (times in scaled seconds).
struct CharacterBehaviour::PowerKind {
    engine::Ref<Power> CharacterBehaviour::*power;
    int CharacterBehaviour::*anim;
    engine::Asset<engine::AudioClip> CharacterBehaviour::*sound;
    // Powers reuse the punches' values: PunchUpRight for the fireball, PunchRight for the kick and
    // the slap, PunchLeft for the claw.
    AttackState attack;       // what the power carries while armed
    double launchAfter = -1;  // seconds to the fireball's launch; below 0: none
    double windup = 0;        // seconds from the start (or launch) to arming
    double window = 0;        // seconds the hit may land
    double settle = 0;        // seconds from disarming to Idle
};

void CharacterBehaviour::describe(engine::TypeBuilder<CharacterBehaviour>& t) {
    using C = CharacterBehaviour;
    using fighterdescribe::Own;
    DescribeFrame(t);
    t.section("MOVEMENT");
    // The text says what is lost while the reference is unset. The code then leaves that part out
    // and goes on: Follow, for one, returns at once.
    t.required("target", &C::target, "the fighter does not follow");
    t.field("offset", &C::offset).unit("units");
    t.field("speedmove", &C::speedmove).unit("units/s");
    t.section("COMBAT");
    t.required("colliderPunchLeft", Own<C>(&C::colliderPunchLeft), "the left fist never hits");
    t.required("colliderPunchRight", Own<C>(&C::colliderPunchRight), "the right fist never hits");
    t.field("cooldownTime", &C::cooldownTime).unit("s");
    t.field("timeAttack", Own<C>(&C::timeAttack)).unit("s");
    t.field("damage", Own<C>(&C::damage));
    t.field("audioSource", Own<C>(&C::audioSource));
    t.field("sfx_swosh_h", &C::sfx_swosh_h);
    t.field("sfx_swosh_l", &C::sfx_swosh_l);
    t.section("POWERS");
    // onUpdate looks for the fireball and kick combos in x3 and for the claw and slap combos in
    // x4, so an unset one costs two of the powers their combo.
    t.required("power_combo_x3", &C::power_combo_x3, "its powers never fire");
    t.required("power_combo_x4", &C::power_combo_x4, "its powers never fire");
    t.required("fireball_animator", &C::fireball_animator, "the fireball is not shown");
    t.required("power_fireball", &C::power_fireball, "that power never hits");
    t.required("power_kick", &C::power_kick, "that power never hits");
    t.required("power_claw", &C::power_claw, "that power never hits");
    t.required("power_slap", &C::power_slap, "that power never hits");
    t.field("sfx_power_fireball", &C::sfx_power_fireball);
    t.field("sfx_power_kick", &C::sfx_power_kick);
    t.field("sfx_power_claw", &C::sfx_power_claw);
    t.field("sfx_power_slap", &C::sfx_power_slap);
    DescribeRage(t);
    t.field("startrage", &C::startrage);
    t.field("finishrage", &C::finishrage);
    t.section("STATIC");
    t.field("startstatic", &C::startstatic);
    t.field("finishstatic", &C::finishstatic);
    DescribeHealth(t, "the fighter cannot be hurt");
    t.section("");
    t.runtime("_anim_gun", &C::_anim_gun);
    DescribeHashes(t);
    t.runtime("_anim_power_slap", &C::_anim_power_slap);
    t.runtime("_anim_power_claw", &C::_anim_power_claw);
    t.runtime("_anim_power_kick", &C::_anim_power_kick);
    t.runtime("_anim_power_fireball", &C::_anim_power_fireball);

    DescribeOperations(t);
    // Called as operations, punches and powers skip the Idle test in onUpdate, so Punch and
    // StartPower do their own refusing.
    t.operation("PunchLeft", &C::PunchLeft);
    t.operation("PunchUpLeft", &C::PunchUpLeft);
    t.operation("PunchUpRight", &C::PunchUpRight);
    t.operation("PunchRight", &C::PunchRight);
    t.operation("StopCoroutines", &C::StopCoroutines);
    t.operation("PowerFireball", &C::PowerFireball);
    t.operation("PowerKick", &C::PowerKick);
    t.operation("PowerClaw", &C::PowerClaw);
    t.operation("PowerSlap", &C::PowerSlap);

    DescribeAnimator(
        t, {"Arms.Idle",           "Arms.Punch_Up_Right", "Arms.Punch_Up_Left", "Arms.Punch_Left",
            "Arms.Punch_Right",    "Arms.Power_Slap",     "Arms.Power_Claw",    "Arms.Power_Kick",
            "Arms.Power_Fireball", "Block.Idle",          "Block.Block",        "Block.Shake_Block",
            "Move.Idle",           "Move.Move_Left",      "Move.Move_Right",    "Move.Death",
            "Arms.Death",          "Block.Death",         "Arms.Fatality",      "Block.Fatality"},
        {"Gun"});
}

void CharacterBehaviour::onCreate() {
    TakeAnimatorAndHealth("fighter");
}

void CharacterBehaviour::onUpdate() {
    // Runs before the pause test, so health is checked in a paused fight too, and before the state
    // test, so a Death set in it ends this update at once.
    CheckHealth();
    if (playerState == PlayerState::Death) return;
    // A paused fight takes no input and keeps a held block, a punch or a
    // power exactly as it was until the pause ends.
    if (ControlsManager::Paused(world())) return;
    // Outside the state tests below, so the fighter keeps following while it attacks, blocks or
    // uses a power.
    Follow();

    ControlsManager* controls = ControlsManager::For(*this);
    if (playerState == PlayerState::Idle) {
        if (controls) {
            // The order is the priority: with Z and M both set, only the left punch is thrown. A
            // punch or guard also returns before the combos are looked at, so a finished combo
            // waits for an Idle update without either.
            if (controls->Z) return PunchLeft();
            if (controls->X) return PunchUpLeft();
            if (controls->N) return PunchUpRight();
            if (controls->M) return PunchRight();
            if (controls->SpaceBar) {
                // The guard's token is added here, while punches add theirs inside Punch.
                AddToken(_bl);
                return GuardUp();
            }
        }
        const SimpleComboSystem* x3 = power_combo_x3.get();
        const SimpleComboSystem* x4 = power_combo_x4.get();
        // StartPower cleans both combo systems, so a combo fires once. When the gun refuses the
        // power, it returns before the cleaning and the combo can be tried again on the next Idle
        // update.
        if (x3 && x3->currentCombo == p_fire_combo) return PowerFireball();
        if (x3 && x3->currentCombo == p_kick_combo) return PowerKick();
        if (x4 && x4->currentCombo == p_claw_combo) return PowerClaw();
        if (x4 && x4->currentCombo == p_slap_combo) return PowerSlap();
    }
    if (controls && playerState == PlayerState::Attack) BufferPunch(*controls);
    // The guard lasts as long as SpaceBar stays set; without a ControlsManager it is not lowered
    // here.
    if (controls && playerState == PlayerState::Block && !controls->SpaceBar) return GuardDown();
    // Read straight from the input, so rage needs no ControlsManager, and it is not tied to a
    // particular state.
    if (world().input().actionDown(FightActions::Rage) && preparingRage) StartRage();
}

void CharacterBehaviour::BufferPunch(const ControlsManager& controls) {
    // Same priority as in the Idle state: Z, X, N, then M.
    void (CharacterBehaviour::*punch)() = controls.Z   ? &CharacterBehaviour::PunchLeft
                                          : controls.X ? &CharacterBehaviour::PunchUpLeft
                                          : controls.N ? &CharacterBehaviour::PunchUpRight
                                          : controls.M ? &CharacterBehaviour::PunchRight
                                                       : nullptr;
    // cooldownEndsAt_ keeps its old value after a cooldown, so it means something only while
    // coolingDown_ is set.
    if (!punch || !coolingDown_ || !InPressBuffer(cooldownEndsAt_)) return;
    // There is one slot: a later press in the buffer replaces the earlier one.
    bufferedPunch_ = punch;
}

void CharacterBehaviour::Follow() {
    engine::SceneObject* anchor = target.get();
    if (!anchor) return;
    glm::vec3 a = anchor->position();
    glm::vec3 p = object().position();
    glm::vec3 goal{a.x + offset.x, a.y + offset.y, 0.0f};
    // Moves in the x-y plane and puts the fighter at z 0. The step scales with the frame time: a
    // speed of 5 over a 0.02 s frame allows 0.1 units.
    object().setPosition(
        engine::moveTowards({p.x, p.y, 0.0f}, goal, speedmove * time().deltaTime()));
}

bool CharacterBehaviour::GunRefuses() const {
    const engine::Animator* a = animator.get();
    // Without an animator, or with one that lacks the parameter, nothing is refused.
    return a && a->hasParameter("Gun") && a->getBool("Gun");
}

void CharacterBehaviour::AddToken(const char* token) {
    // During the finish the tokens go to the fatality combo alone, so the power combos do not grow
    // from them.
    if (inFinishHim) {
        if (ComboSystem* fatality = ComboSystem::Instance(world()))
            fatality->AddCombo(token);
        else
            sceneError("ComboSystem", "the scene has no ComboSystem; fatality tokens are lost");
        return;
    }
    // Both systems get the same token, and each builds its own combo from it.
    if (SimpleComboSystem* x3 = power_combo_x3.get()) x3->AddCombo(token);
    if (SimpleComboSystem* x4 = power_combo_x4.get()) x4->AddCombo(token);
}

// ---- Punches ----

void CharacterBehaviour::PunchLeft() {
    // The fist on the punching side is armed and the other one disarmed. The straight punches
    // share one swoosh and the two up punches the other.
    static const PunchKind kind{.token = _hl,
                                .swoosh = &CharacterBehaviour::sfx_swosh_h,
                                .anim = &CharacterBehaviour::_anim_punch_left,
                                .armed = &CharacterBehaviour::colliderPunchLeft,
                                .other = &CharacterBehaviour::colliderPunchRight,
                                .attack = AttackState::PunchLeft};
    Punch(kind);
}

void CharacterBehaviour::PunchUpLeft() {
    static const PunchKind kind{.token = _ll,
                                .swoosh = &CharacterBehaviour::sfx_swosh_l,
                                .anim = &CharacterBehaviour::_anim_punch_up_left,
                                .armed = &CharacterBehaviour::colliderPunchLeft,
                                .other = &CharacterBehaviour::colliderPunchRight,
                                .attack = AttackState::PunchUpLeft};
    Punch(kind);
}

void CharacterBehaviour::PunchUpRight() {
    static const PunchKind kind{.token = _lr,
                                .swoosh = &CharacterBehaviour::sfx_swosh_l,
                                .anim = &CharacterBehaviour::_anim_punch_up_right,
                                .armed = &CharacterBehaviour::colliderPunchRight,
                                .other = &CharacterBehaviour::colliderPunchLeft,
                                .attack = AttackState::PunchUpRight};
    Punch(kind);
}

void CharacterBehaviour::PunchRight() {
    static const PunchKind kind{.token = _hr,
                                .swoosh = &CharacterBehaviour::sfx_swosh_h,
                                .anim = &CharacterBehaviour::_anim_punch_right,
                                .armed = &CharacterBehaviour::colliderPunchRight,
                                .other = &CharacterBehaviour::colliderPunchLeft,
                                .attack = AttackState::PunchRight};
    Punch(kind);
}

void CharacterBehaviour::Punch(const PunchKind& punch) {
    // A punch refused here leaves no token.
    if (PunchRefused()) return;
    // The token counts even when the gun refuses the punch.
    AddToken(punch.token);
    if (GunRefuses()) return;
    // Without an SFX_Manager the punch is silent but still thrown.
    if (SFX_Manager* sfx = SFX_Manager::Instance(world())) sfx->PlayVaried(this->*punch.swoosh);
    ThrowPunch(this->*punch.anim, this->*punch.armed, this->*punch.other, punch.attack);
    // The end time and the flag are what BufferPunch tests, so both are set with each punch that
    // starts a cooldown.
    cooldownEndsAt_ = time().time() + cooldownTime;
    coolingDown_ = true;
    cooltime_coroutine = startRoutine(CoolDown(cooldownTime));
}

// Sets Idle without looking at the current state, so code that takes the state over during a
// cooldown must stop this routine first, as StartPower does through StopCoroutines.
engine::Routine CharacterBehaviour::CoolDown(float timeElapsed) {
    co_await engine::Seconds(timeElapsed);
    playerState = PlayerState::Idle;
    // Cleared before the buffered punch is thrown: that punch sets the flag for its own cooldown,
    // and clearing it afterwards would shut the buffer for the whole of it.
    coolingDown_ = false;
    // The slot is emptied before the call, so one press throws one punch.
    if (auto punch = std::exchange(bufferedPunch_, nullptr)) (this->*punch)();
}

// Ends a punch early. With the cooldown stopped, CoolDown no longer brings the state back to Idle,
// so a caller sets playerState itself, as StartPower does.
void CharacterBehaviour::StopCoroutines() {
    // The claw and slap keep theirs: only these two are disarmed here.
    if (Power* p = power_fireball.get()) p->attackState = AttackState::Idle;
    if (Power* p = power_kick.get()) p->attackState = AttackState::Idle;
    EndAttackWindow();
    // CoolDown is what uses up the buffered punch; left in place, it would be thrown at the end of
    // some later cooldown.
    bufferedPunch_ = nullptr;
    coolingDown_ = false;
    // Stopped through a copy: the field keeps the last handle.
    if (engine::RoutineHandle h = cooltime_coroutine) stopRoutine(h);
}

// ---- Powers ----

void CharacterBehaviour::PowerFireball() {
    // Counted from the start, the fireball launches at 0.2 s, is armed from 0.5 to 0.8 s, and the
    // fighter is Idle again at 1.0 s, give or take a frame.
    static const PowerKind kind{.power = &CharacterBehaviour::power_fireball,
                                .anim = &CharacterBehaviour::_anim_power_fireball,
                                .sound = &CharacterBehaviour::sfx_power_fireball,
                                .attack = AttackState::PunchUpRight,
                                .launchAfter = 0.2,
                                .windup = 0.3,
                                .window = 0.3,
                                .settle = 0.2};
    StartPower(kind);
}

void CharacterBehaviour::PowerKick() {
    // Armed from 0.5 s to about 0.7 s. With no launch and no settle time, Idle follows the
    // disarming directly.
    static const PowerKind kind{.power = &CharacterBehaviour::power_kick,
                                .anim = &CharacterBehaviour::_anim_power_kick,
                                .sound = &CharacterBehaviour::sfx_power_kick,
                                .attack = AttackState::PunchRight,
                                .windup = 0.5,
                                .window = 0.2};
    StartPower(kind);
}

void CharacterBehaviour::PowerClaw() {
    // Armed from 0.4 s to about 0.7 s.
    static const PowerKind kind{.power = &CharacterBehaviour::power_claw,
                                .anim = &CharacterBehaviour::_anim_power_claw,
                                .sound = &CharacterBehaviour::sfx_power_claw,
                                .attack = AttackState::PunchLeft,
                                .windup = 0.4,
                                .window = 0.3};
    StartPower(kind);
}

void CharacterBehaviour::PowerSlap() {
    // Armed from 0.3 s to about 0.5 s, the earliest of the four.
    static const PowerKind kind{.power = &CharacterBehaviour::power_slap,
                                .anim = &CharacterBehaviour::_anim_power_slap,
                                .sound = &CharacterBehaviour::sfx_power_slap,
                                .attack = AttackState::PunchRight,
                                .windup = 0.3,
                                .window = 0.2};
    StartPower(kind);
}

void CharacterBehaviour::StartPower(const PowerKind& power) {
    // An attack or a block does not refuse a power, so one may break into a punch whose cooldown
    // is still running.
    if (playerState == PlayerState::Power || playerState == PlayerState::Death || GunRefuses())
        return;
    // Must come before the power begins: a cooldown left running would set Idle, or throw its
    // buffered punch, in the middle of it.
    StopCoroutines();
    playerState = PlayerState::Power;
    // Both are cleaned whichever of them fired, since they collect the same tokens; what was left
    // could start another power at the next Idle.
    if (SimpleComboSystem* x3 = power_combo_x3.get()) x3->Clean();
    if (SimpleComboSystem* x4 = power_combo_x4.get()) x4->Clean();
    startRoutine(PlayPower(power));
}

// The table is taken by value, so the routine holds its own copy across its waits.
engine::Routine CharacterBehaviour::PlayPower(PowerKind kind) {
    SwitchLayer(this->*kind.anim, kArmsLayer);
    if (engine::AudioSource* source = audioSource.get())
        SFX_Manager::PlayVaried(world(), *source, this->*kind.sound);
    // The default of -1 skips the launch, and the windup then counts from the start of the power.
    if (kind.launchAfter >= 0) {
        co_await engine::Seconds(kind.launchAfter);
        if (engine::Animator* fireball = fireball_animator.get()) {
            // Read after the wait, because Follow may have moved the fighter since the power
            // began. The fireball takes its x and z but a fixed height.
            glm::vec3 p = object().position();
            fireball->object().setPosition({p.x, kFireballHeight, p.z});
            fireball->play("Shoot", 0);
        }
    }
    co_await engine::Seconds(kind.windup);

    // Tested at each use, on both sides of the waits. Without a Power only the hit is left out;
    // the timing and the return to Idle stay the same.
    engine::Ref<Power> power = this->*kind.power;
    if (power) power->attackState = kind.attack;
    // Frame times add up to the window the way the engine's own waits do.
    double elapsed = 0;
    // The test comes last, so RunScript gets at least one call even when a single frame is longer
    // than the window.
    do {
        if (power) power->RunScript();
        // With a window of 0.2 and steady 0.05 s frames, elapsed reaches 0.2 on the fourth run and
        // the loop ends on the frame after. The epsilon keeps a sum that rounds to just below 0.2
        // from adding a fifth run.
        elapsed += time().deltaTimeD();
        co_await engine::NextFrame();
    } while (elapsed + engine::Time::kTimeEpsilon < kind.window);
    // Disarmed before the settle time, so the power carries no attack while the fighter recovers.
    if (power) power->attackState = AttackState::Idle;
    if (kind.settle > 0) co_await engine::Seconds(kind.settle);
    // From here onUpdate takes punches, guards and combos again.
    playerState = PlayerState::Idle;
}
