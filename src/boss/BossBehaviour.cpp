/*
 * Registers the boss's fields, callable methods and animator states, and runs his frame: defeat
 * check, movement, behaviour state and pending counter, in that order. CheckState times the
 * current state and calls RandomState when the time runs out; in Attack it also calls StartAttack,
 * which hands punches to BossAttacksManager. Movement keeps its own clock and goes on through
 * idle, guard and attack. The two meet in bossState, which the damage code sets too: Static, Death
 * and Taunted stop the walk, while Rage, Static and Death stop the state timer and the draw.
 */
#include "boss/BossBehaviour.h"

#include "engine/core/describe.h"

#include <glm/gtc/quaternion.hpp>

#include "boss/BossAttacksManager.h"
#include "boss/DamageBehaviour.h"
#include "common/RandomDraw.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter.h"

void BossBehaviour::describe(engine::TypeBuilder<BossBehaviour>& t) {
    using B = BossBehaviour;
    // A required reference carries the text of what is lost without it. The code that uses the
    // animator, health and audioSource still tests them for null, so a gap in the scene costs that
    // one feature and not the fight.
    t.required("animator", &B::animator, "the boss does not move");
    t.field("bossState", &B::bossState);
    t.section("MOVEMENT");
    t.runtime("speedMove", &B::speedMove).unit("units/s");
    t.field("maxRangeMoveX", &B::maxRangeMoveX).unit("units");
    t.field("maxRangeMoveY", &B::maxRangeMoveY).unit("units");
    t.field("maxDurationMove", &B::maxDurationMove).unit("s");
    t.runtime("currentDurationMove", &B::currentDurationMove).unit("s");
    t.runtime("currentDistanceToDirection", &B::currentDistanceToDirection).unit("units");
    t.runtime("currentWaypoint", &B::currentWaypoint);
    t.runtime("waypointPosition", &B::waypointPosition).unit("units");
    t.field("waypoints", &B::waypoints);
    t.section("HEALTH");
    t.required("health", &B::health, "the boss cannot be hurt");
    t.field("maxhealth", &B::maxhealth).range(0.001, 1e6);  // a divisor of the bar
    t.required("ui_health", &B::ui_health, "no health bar to fill");
    t.field("damage", &B::damage);
    t.runtime("danger", &B::danger);
    t.field("resurrection", &B::resurrection);
    t.field("count_resurrection", &B::count_resurrection);
    t.field("health_resurrection", &B::health_resurrection);
    t.field("durationResTime", &B::durationResTime).unit("s");
    t.runtime("current_count_res", &B::current_count_res);
    t.field("startresaction", &B::startresaction);
    t.field("resurrectionaction", &B::resurrectionaction);
    t.field("finishresaction", &B::finishresaction);
    t.field("finish_him_action", &B::finish_him_action);
    t.section("COMBAT");
    t.required("characterBehaviour", &B::characterBehaviour, "the fighter is never frozen");
    t.required("damageBehaviour", &B::damageBehaviour, "the boss never looks battered");
    t.field("head", &B::head);
    t.field("durationState", &B::durationState).unit("s");
    t.runtime("currentDurationState", &B::currentDurationState).unit("s");
    t.runtime("timeAttack", &B::timeAttack).unit("s");
    t.field("delayedAttack", &B::delayedAttack).unit("s");
    t.field("cameraShake", &B::cameraShake);
    t.required("punch_left_pos", &B::punch_left_pos, "no left punch has a place to start");
    t.required("punch_right_pos", &B::punch_right_pos, "no right punch has a place to start");
    t.section("TACTICS");
    // The upper bound is the size of landedAt_, which holds the times of the latest landed blows;
    // a larger count could not be checked against it.
    t.field("guardAfterHits", &B::guardAfterHits).range(0, 8);
    t.field("guardWindow", &B::guardWindow).unit("s");
    t.field("guardTime", &B::guardTime).unit("s");
    t.field("counterDamage", &B::counterDamage);
    t.field("counterDelay", &B::counterDelay).unit("s");
    t.field("counterCooldown", &B::counterCooldown).unit("s");
    t.runtime("counterIn", &B::counterIn).unit("s");
    t.field("punishTime", &B::punishTime).unit("s");
    t.field("punishDamage", &B::punishDamage);
    t.section("RAGE");
    t.runtime("rageState", &B::rageState);
    t.required("ui_rage", &B::ui_rage, "no rage bar to fill");
    t.field("rage_eyes", &B::rage_eyes);
    t.field("flag_animator", &B::flag_animator);
    t.field("rageAdd", &B::rageAdd);
    t.field("maxRage", &B::maxRage).range(0.001, 1e6);  // a divisor of the meter
    t.runtime("currentRageValue", &B::currentRageValue);
    t.field("ragedamage", &B::ragedamage);
    t.field("cameraShakeRage", &B::cameraShakeRage);
    t.runtime("PreparingRage", &B::PreparingRage);
    t.runtime("preparingRageDuration", &B::preparingRageDuration).unit("s");
    t.runtime("timePreparingRage", &B::timePreparingRage).unit("s");
    t.field("rageDuration", &B::rageDuration).unit("s");
    t.field("startDelayedAttackRage", &B::startDelayedAttackRage).unit("s");
    t.field("delayedAttackRage", &B::delayedAttackRage).unit("s");
    t.runtime("timeAttackRage", &B::timeAttackRage).unit("s");
    t.runtime("rageAttacks", &B::rageAttacks);
    t.field("sfx_rage_voice", &B::sfx_rage_voice);
    t.field("start_rage_action", &B::start_rage_action);
    t.field("update_delay_rage_action", &B::update_delay_rage_action);
    t.field("finish_rage_action", &B::finish_rage_action);
    t.section("AUDIO");
    t.required("audioSource", &B::audioSource, "the boss says nothing");
    t.field("sfx_rage", &B::sfx_rage);
    t.field("sfx_ragemode", &B::sfx_ragemode);
    t.field("sfx_body_fail", &B::sfx_body_fail);
    t.field("sfx_danger", &B::sfx_danger);
    t.field("sfx_death", &B::sfx_death);
    t.field("sfx_taunted", &B::sfx_taunted);
    t.field("sfx_voices", &B::sfx_voices);
    t.section("ANIMATION");
    t.runtime("_currentanim", &B::_currentanim);
    t.runtime("_current_anim_head", &B::_current_anim_head);
    t.runtime("_anim_idle", &B::_anim_idle);
    t.runtime("_anim_move_left", &B::_anim_move_left);
    t.runtime("_anim_move_right", &B::_anim_move_right);
    t.runtime("_anim_block", &B::_anim_block);
    t.runtime("_anim_hit_left", &B::_anim_hit_left);
    t.runtime("_anim_hit_right", &B::_anim_hit_right);
    t.runtime("_anim_hit_up", &B::_anim_hit_up);
    t.runtime("_anim_speak", &B::_anim_speak);

    t.operation("CheckMove", &B::CheckMove);
    t.operation("AnimationMove", &B::AnimationMove);
    t.operation("CheckState", &B::CheckState);
    t.operation("RandomState", &B::RandomState);
    // The taunt clip calls this one, and the fatality's clip calls ShowBloodScreen, so both have
    // callers outside the C++ code.
    t.operation("FinishTaunted", &B::FinishTaunted);
    t.operation("StartAttack", &B::StartAttack);
    t.operation("StopCoroutines", &B::StopCoroutines);
    t.operation("Damage", &B::Damage);
    t.operation("CheckDamage", &B::CheckDamage);
    t.operation("CheckHealth", &B::CheckHealth);
    t.operation("StartResurrection", &B::StartResurrection);
    t.operation("StartDeath", &B::StartDeath);
    t.operation("Death", &B::Death);
    t.operation("StartFatality", &B::StartFatality);
    t.operation("FinishFatality", &B::FinishFatality);
    t.operation("ShowBloodScreen", &B::ShowBloodScreen);
    t.operation("AttackBlocked", &B::AttackBlocked);
    t.operation("AddRage", &B::AddRage);
    t.operation("StartRage", &B::StartRage);
    t.operation("RunRageAttack", &B::RunRageAttack);
    t.operation("FinishRage", &B::FinishRage);
    t.operation("CameraShake", &B::CameraShake);
    t.operation("StartSlowMotion", &B::StartSlowMotion);

    // "Finish_Him" and "Fatality" are played by name alone, on whichever
    // layer holds them, so they are not tied to a layer here.
    t.animatorContract(
        "animator", &B::animator,
        {"Move.Idle",      "Move.Move_Left",    "Move.Move_Right", "Move.Taunted", "Move.StartRage",
         "Move.Death",     "Move.Resurrection", "Arms.Idle",       "Arms.Block",   "Arms.Static",
         "Arms.StartRage", "Arms.Rage",         "Arms.Death",      "Head.Static",  "Head.Hit_Left",
         "Head.Hit_Right", "Head.Hit_Up",       "Head.Death",      "Head.Rage",    "Head.Idle",
         "Mouth.Speak",    "Mouth.Rage",        "Mouth.Idle",      "Mouth.Death"});
}

// The hashes must be ready before the first update, because 0 means "no animation yet" in
// _currentanim and _current_anim_head. They are taken from the full "Layer.State" names, unlike
// the bare state names given to CrossFade with a layer.
void BossBehaviour::onCreate() {
    _anim_idle = engine::animHash("Move.Idle");
    _anim_move_left = engine::animHash("Move.Move_Left");
    _anim_move_right = engine::animHash("Move.Move_Right");
    _anim_block = engine::animHash("Arms.Block");
    _anim_hit_left = engine::animHash("Head.Hit_Left");
    _anim_hit_right = engine::animHash("Head.Hit_Right");
    _anim_hit_up = engine::animHash("Head.Hit_Up");
    _anim_speak = engine::animHash("Mouth.Speak");
}

void BossBehaviour::onStart() {
    // The speed is not redrawn here, so the first leg runs at the value speedMove already has; the
    // 250 to 300 range applies from the next waypoint on.
    ChooseWaypoint(false);
    currentDurationMove = 0;
    _currentanim = 0;
}

// CheckHealth goes first: when it finds the health at zero it sets Death, and CheckMove and
// CheckState then return in the same frame instead of walking or punching once more.
void BossBehaviour::onUpdate() {
    CheckHealth();
    CheckMove();
    CheckState();
    RunCounter();
}

// ---- Movement ----

int BossBehaviour::ChooseWaypoint(bool redrawSpeed) {
    if (waypoints.empty()) {
        sceneError("waypoints", "field 'waypoints' is empty: the boss stays where it is");
        return -1;
    }
    engine::Random& random = world().random();
    int dir = static_cast<int>(DrawIndex(random, waypoints.size()));
    // Drawn between the index and the jitter, so asking for a new speed shifts the later draws of
    // the shared random sequence.
    if (redrawSpeed) speedMove = static_cast<float>(DrawInclusive(random, 250, 300));
    float jitter = random.range(-maxRangeMoveY, maxRangeMoveY);
    currentWaypoint = waypoints[static_cast<std::size_t>(dir)];
    // With an unset waypoint the old target position stays, yet the index is still returned and
    // its animation plays. With a set one, a jitter range of 0.5 puts the target up to 0.5 above
    // or below it.
    if (currentWaypoint) {
        glm::vec3 p = currentWaypoint->position();
        waypointPosition = glm::vec2(p.x, p.y + jitter);
    } else {
        sceneError("waypoints", "waypoint " + std::to_string(dir) + " is not set");
    }
    return dir;
}

void BossBehaviour::CheckMove() {
    // Rage is not in this list: he keeps moving while enraged and stands still only while the rage
    // starts.
    if (bossState == BossState::Static || bossState == BossState::Death ||
        bossState == BossState::Taunted || rageState == RageState::StartRage)
        return;
    if (waypoints.empty()) {
        sceneError("waypoints", "field 'waypoints' is empty: the boss stays where it is");
        return;
    }
    const float dt = time().deltaTime();
    const glm::vec3 pos = object().position();
    // Depth is dropped from both ends of the step, so the boss is held at z = 0 whatever depth the
    // scene gave him or the waypoint.
    const glm::vec3 from(pos.x, pos.y, 0.0f);
    const glm::vec3 to(waypointPosition, 0.0f);
    // Measured before the step below, so an arrival is noticed one frame after he gets there.
    currentDistanceToDirection = glm::distance(glm::vec2(from), waypointPosition);
    object().setPosition(engine::moveTowards(from, to, speedMove * dt));

    // The time limit ends legs that are too long to finish: at 300 units/s and a limit of 1 second
    // he covers about 300 units and then turns to a new target. Without it a distant waypoint
    // would hold him on one course.
    if (currentDistanceToDirection < 0.5f || currentDurationMove > maxDurationMove) {
        // During Rage the speed in force is kept; otherwise it is drawn anew with each waypoint.
        int dir = ChooseWaypoint(bossState != BossState::Rage);
        currentDurationMove = 0;
        AnimationMove(dir);
    } else {
        currentDurationMove += dt;
    }
}

void BossBehaviour::AnimationMove(int dir) {
    // The index is the waypoint's place in the list. For -1, or a fourth waypoint and beyond, no
    // branch matches and the previous animation carries on.
    if (dir == 0)
        _currentanim = _anim_idle;
    else if (dir == 1)
        _currentanim = _anim_move_left;
    else if (dir == 2)
        _currentanim = _anim_move_right;
    // Skipped while layer 0 already plays the state, so drawing the same direction twice does not
    // restart the clip.
    if (animator && _currentanim != 0 && animator->currentStateHash(0) != _currentanim)
        animator->crossFade(_currentanim, 0.1f);
    // The fighter is told on every new leg, even when the boss's own animation did not change.
    if (characterBehaviour) characterBehaviour->Move(_currentanim);
}

// ---- States ----

namespace {
// Shared by CheckState and RandomState. The second test matters for calls from outside the timer:
// a hit recovery that ends after the rage or death has begun cannot draw him back into an ordinary
// state.
bool timerStopped(BossState s) {
    return s == BossState::Rage || s == BossState::Static || s == BossState::Death;
}
}  // namespace

void BossBehaviour::CheckState() {
    if (timerStopped(bossState)) return;
    const float dt = time().deltaTime();
    // The wind-up runs beside the current state, which goes on below until the time is up. The
    // return after StartRage keeps the rest of this frame from acting on a state that has just
    // been replaced.
    if (PreparingRage) {
        if (timePreparingRage > preparingRageDuration) {
            PreparingRage = false;
            StartRage();
            return;
        }
        timePreparingRage += dt;
    }
    switch (bossState) {
        case BossState::Idle:
        case BossState::Block:
            // The phase ends on the first frame that finds the clock past the limit, so it lasts
            // slightly longer than its 1 to 3 whole seconds.
            if (currentDurationState > static_cast<float>(durationState))
                RandomState();
            else
                currentDurationState += dt;
            break;
        // A punch is considered only while the phase has time left; the frame that ends it draws
        // the next state instead.
        case BossState::Attack:
            if (currentDurationState > static_cast<float>(durationState)) {
                RandomState();
            } else {
                currentDurationState += dt;
                StartAttack();
            }
            break;
        default:  // a taunt lasts until a hit, the rage or death ends it
            break;
    }
}

void BossBehaviour::RandomState() {
    if (timerStopped(bossState)) return;
    engine::Random& random = world().random();
    // Of the 41 values, 0-5 give Block (6), 6-8 Taunted (3), 9-20 Idle (12) and 21-40 Attack (20),
    // so nearly half the draws attack. Moving one bound changes the share of both neighbours.
    const int a = DrawInclusive(random, 0, 40);
    durationState = DrawInclusive(random, 1, 3);
    currentDurationState = 0;

    // Four values in ten speak. This comes before the state is chosen, so a taunt drawn below
    // replaces the line with its own clip.
    if (DrawInclusive(random, 0, 9) <= 3) PlayVoiceLine();

    if (a <= 5) {
        // A recovery still pending from an earlier blow would otherwise call RandomState in the
        // middle of the guard and end it early.
        StopCoroutines();
        ResetHead();
        CrossFade(_anim_block, 1);
        bossState = BossState::Block;
    } else if (a <= 8) {
        StopCoroutines();
        ResetHead();
        CrossFade("Taunted", 0);
        CrossFade("Static", 1);
        CrossFade("Static", 2);
        CrossFade(_anim_speak, 3);
        if (audioSource) {
            audioSource->setClip(sfx_taunted);
            audioSource->play();
        }
        bossState = BossState::Taunted;
    } else if (a <= 20) {
        StopCoroutines();
        ResetHead();
        CrossFade("Idle", 1);
        bossState = BossState::Idle;
    } else {
        // Starting from zero puts a full delayedAttack before the first punch. This branch leaves
        // the recovery and the head tilt running, unlike the other three.
        timeAttack = 0;
        CrossFade("Idle", 1);
        bossState = BossState::Attack;
    }
}

void BossBehaviour::PlayVoiceLine() {
    // A line never cuts off a sound this source is still playing.
    if (!audioSource || audioSource->isPlaying()) return;
    CrossFade(_anim_speak, 3);
    if (sfx_voices.empty()) {
        sceneError("sfx_voices", "field 'sfx_voices' is empty: no voice line to play");
        return;
    }
    audioSource->setClip(sfx_voices[DrawIndex(world().random(), sfx_voices.size())]);
    audioSource->play();
}

void BossBehaviour::FinishTaunted() {
    // The taunt clip calls this after its voice line; a hit may have ended
    // the taunt already, and its block must not start again.
    if (bossState != BossState::Taunted) return;
    engine::Log::info("finish TAUNTED, start block");
    StopCoroutines();
    // Two seconds of guard, counted by CheckState like a drawn one. TimeDamage also ends a taunt
    // through here, so a boss hit while taunting goes into his guard.
    durationState = 2;
    currentDurationState = 0;
    bossState = BossState::Block;
    CrossFade(_anim_block, 1);
}

void BossBehaviour::StartAttack() {
    // The frame that throws adds no time. With a delay of 0.5, a 2-second phase gives about three
    // punches, as each interval runs a little over.
    if (timeAttack > delayedAttack) {
        timeAttack = 0;
        RandomAttack(damage);
    } else {
        timeAttack += time().deltaTime();
    }
}

void BossBehaviour::RandomAttack(float dam) {
    // The side is drawn before anything is checked, so the random sequence stays the same when the
    // manager or a spawn point is not there.
    const bool left = DrawInclusive(world().random(), 0, 1) == 0;
    BossAttacksManager* attacks = BossAttacksManager::Instance(world());
    if (!attacks) {
        sceneError("BossAttacksManager",
                   "no BossAttacksManager in the scene: the boss cannot punch");
        return;
    }
    const auto& spawn = left ? punch_left_pos : punch_right_pos;
    if (!spawn) return;
    if (left)
        attacks->RequestPunchLeft(spawn->position(), characterBehaviour, dam);
    else
        attacks->RequestPunchRight(spawn->position(), characterBehaviour, dam);
}

void BossBehaviour::StopCoroutines() {
    // The stored handles stay as they are; stopping a finished routine is harmless.
    if (damage_coroutine) {
        // stopRoutine gets a copy, which leaves the member handle untouched.
        engine::RoutineHandle h = damage_coroutine;
        stopRoutine(h);
    }
    if (headmove_coroutine) {
        engine::RoutineHandle h = headmove_coroutine;
        stopRoutine(h);
    }
}

// Turns the head in world space to a drawn angle about z and leaves it there; ResetHead, called by
// the recovery, brings it back. Bounds of 30 and -100 draw from -99 to 30.
engine::Routine BossBehaviour::RandomHeadMove(int minangle, int maxangle, float elapsedTime) {
    if (!head) co_return;
    const glm::quat origin = head->rotation();
    // The first bound is kept and the second left out, whichever is larger.
    const int angle = minangle <= maxangle
                          ? world().random().range(minangle, maxangle)
                          : DrawInclusive(world().random(), maxangle + 1, minangle);
    const glm::quat destination = engine::eulerDegrees(0.0f, 0.0f, static_cast<float>(angle));
    float clock = 0;
    // At zero duration the loop is skipped, so nothing is divided by it and the head goes straight
    // to the destination. The head is tested again after each wait, since it may be gone by then.
    while (clock < elapsedTime) {
        if (!head) co_return;
        head->setRotation(engine::blendRotation(origin, destination, clock / elapsedTime));
        clock += time().deltaTime();
        co_await engine::NextFrame();
    }
    if (head) head->setRotation(destination);
}

// ---- Small helpers shared by the three parts of the boss ----

void BossBehaviour::ResetHead() {
    // The identity in local space: the head lines up with its parent again, whatever world angle
    // the tilt had reached.
    if (head) head->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Layers as used here: 0 moves the body, 1 the arms, 2 the head, 3 the mouth. The zero fade time
// makes the switch immediate.
void BossBehaviour::CrossFade(std::string_view state, int layer) {
    if (animator) animator->crossFade(state, 0.0f, layer);
}

void BossBehaviour::CrossFade(int stateHash, int layer) {
    if (animator) animator->crossFade(stateHash, 0.0f, layer);
}
