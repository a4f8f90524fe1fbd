// BossBehaviour: blows, damage levels, defeat, resurrection, final fall and
// the fatality's entry points.

#include <algorithm>

#include "boss/BossAttacksManager.h"
#include "boss/BossBehaviour.h"
#include "boss/DamageBehaviour.h"
#include "common/RandomDraw.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/hit_stop.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"
#include "settings/GameSettings.h"

namespace {

// What one kind of blow does to the head: the animation, where the blood appears and how far the
// head tilts. The animation is a pointer to a member because the table is constant while the
// hashes are only filled in by onCreate; DamageWith reads the value through it when the blow
// lands.
struct HeadReaction {
    int BossBehaviour::*anim;
    int offsetX[2], offsetY[2];  // whole-number ranges, both ends included
    int rotationX[2];
    float rotationY;
    int tiltMin, tiltMax;  // first bound included, second left out
};

// attack 1 and 2: upper punches; 3: left punch; 4: right punch.
constexpr HeadReaction kUpper{
    &BossBehaviour::_anim_hit_up, {-30, 29}, {20, 49}, {-170, 69}, 0.0f, -80, 80};
// The tilt bounds run downward: 30 is included and -100 left out, so the angle falls in -99 to 30.
// The right punch mirrors it with -30 to 99.
constexpr HeadReaction kLeft{
    &BossBehaviour::_anim_hit_left, {0, 29}, {0, 49}, {-30, 29}, 90.0f, 30, -100};
constexpr HeadReaction kRight{
    &BossBehaviour::_anim_hit_right, {-30, -1}, {0, 49}, {-30, 29}, -90.0f, -30, 100};

// Null for any other attack value. Such a blow still does its damage, but without blood or tilt,
// and the head repeats its latest hit animation if it has had one.
const HeadReaction* reactionFor(int attack) {
    switch (static_cast<AttackState>(attack)) {
        case AttackState::PunchUpRight:
        case AttackState::PunchUpLeft:
            return &kUpper;
        case AttackState::PunchLeft:
            return &kLeft;
        case AttackState::PunchRight:
            return &kRight;
        default:
            return nullptr;
    }
}

// Blood at the head, drawn even when there is nothing to show it, so that
// the random sequence does not depend on the scene's effects.
void sprayBlood(engine::World& world, const engine::Ref<engine::SceneObject>& head,
                const HeadReaction& r) {
    engine::Random& random = world.random();
    const float ox = static_cast<float>(DrawInclusive(random, r.offsetX[0], r.offsetX[1]));
    const float oy = static_cast<float>(DrawInclusive(random, r.offsetY[0], r.offsetY[1]));
    const float rx = static_cast<float>(DrawInclusive(random, r.rotationX[0], r.rotationX[1]));
    VFX_Manager* vfx = VFX_Manager::Instance(world);
    if (!vfx || !head) return;
    vfx->Play_BloodImpact(head->position() + glm::vec3(ox, oy, -50.0f),
                          engine::eulerDegrees(rx, r.rotationY, 0.0f));
}

// Blows shake and hold the screen by their weight: a jab a little, a power
// (5 damage) the most a landed blow does, below a hit the fighter takes.
constexpr float kHeavyBlow = 5;
constexpr float kLandedShake = 6;
constexpr float kGuardedShake = 3;
constexpr float kHeavyHold = 0.12f;  // seconds of hit-stop for a heavy blow

// A blow of 1.5 weighs 0.3 and shakes by 1.8; one of 1 would weigh 0.2 and is lifted to 0.25; from
// 5 upward the weight stays 1.
float Weight(float damage) {
    return std::clamp(damage / kHeavyBlow, 0.25f, 1.0f);
}

}  // namespace

void BossBehaviour::Damage(int attack, float damage) {
    DamageWith(attack, damage, {});
}

// Sorts a blow by the state it meets: a defeated boss only shows it, an enraged or static one
// loses health without flinching, a guarding one loses half, and otherwise it lands in full with a
// recovery. Defeat is not decided here; CheckHealth finds the empty health on a later update.
void BossBehaviour::DamageWith(int attack, float damage,
                               const engine::Asset<engine::AudioClip>& impact) {
    const float weight = Weight(damage);
    // No health, points or rage change after defeat, and no recovery is started that could disturb
    // the death animation. The blood takes the left punch's ranges whichever attack it was.
    if (bossState == BossState::Death) {
        sprayBlood(world(), head, kLeft);
        Shake(kLandedShake * weight);
        if (auto* sfx = SFX_Manager::Instance(world())) sfx->HitWith(impact);
        return;
    }
    // The fighter earns a third of his own rage step for a blow, whether it is guarded or lands.
    const float fighterRage = characterBehaviour ? characterBehaviour->RageAdd() / 3.0f : 0.0f;
    if (characterBehaviour && characterBehaviour->InRage()) {
        // A block does not hold against an enraged fighter.
        CountHit(40);
    } else {
        // Counted before the guard is looked at, so a guarded blow still adds its 20 points before
        // `blocked` closes the chain. In Rage or Static a second 20 follows, which matches the 40
        // of an enraged fighter.
        CountHit(20);
        if (bossState == BossState::Rage || bossState == BossState::Static) {
            Shake(kLandedShake * weight);
            if (auto* sfx = SFX_Manager::Instance(world())) sfx->HitWith(impact);
            LoseHealth(damage);
            CountHit(20);
            UpdateHealthBar();
            CheckDamage();
            if (characterBehaviour) characterBehaviour->AddRage(fighterRage);
            return;
        }
        if (bossState == BossState::Block) {
            Shake(kGuardedShake * weight);
            if (auto* sfx = SFX_Manager::Instance(world())) sfx->Block();
            blocked.raise();
            NoteBlockedBlow();
            // The guard halves the health lost, while his rage is fed from the full damage at a
            // lower rate: a blow of 3 takes 1.5 health and adds 6 rage, against 3 and 15 for one
            // that lands.
            LoseHealth(damage * 0.5f);
            UpdateHealthBar();
            CheckDamage();
            AddRage(damage * 2.0f);
            if (characterBehaviour) characterBehaviour->AddRage(fighterRage);
            return;
        }
    }

    if (const HeadReaction* reaction = reactionFor(attack)) {
        _current_anim_head = this->*(reaction->anim);
        sprayBlood(world(), head, *reaction);
        headmove_coroutine =
            startRoutine(RandomHeadMove(reaction->tiltMin, reaction->tiltMax, 0.2f));
    }
    // The punish factor touches the health only; rage, shake and hit-stop below still go by the
    // plain damage.
    LoseHealth(Open() ? damage * punishDamage : damage);
    if (_current_anim_head != 0) CrossFade(_current_anim_head, 2);
    AddRage(damage * 5.0f);
    if (characterBehaviour) characterBehaviour->AddRage(fighterRage);
    Shake(kLandedShake * weight);
    // The squared weight keeps light blows brisk: weight 0.25 holds for 0.0075 seconds, weight 1
    // for the full 0.12.
    HoldHitStop(kHeavyHold * weight * weight);
    if (auto* sfx = SFX_Manager::Instance(world())) sfx->HitWith(impact);
    UpdateHealthBar();
    CheckDamage();
    // Twice the length of the head tilt, so the tilt is over before the recovery sets the head
    // straight.
    damage_coroutine = startRoutine(TimeDamage(0.4f));
    NoteLandedBlow();
}

// The recovery after a landed blow: the head straightens, then a taunt turns into a guard and
// other states are drawn anew. RandomState ignores the call in Rage, Static or Death. The
// parameter hides the component's own time(), hence the `this->` below.
engine::Routine BossBehaviour::TimeDamage(float time) {
    co_await engine::Seconds(time);
    ResetHead();
    // A guard raised against a flurry, or an opening after a blocked punch,
    // outlasts the recoveries of the blows that land meanwhile.
    if (guardUntil_ > this->time().time() || Open()) co_return;
    if (bossState == BossState::Taunted) {
        engine::Log::info("FINISH ATTACK RANDOM STATE");
        FinishTaunted();
    } else {
        RandomState();
    }
}

// Reads as full when there is no health or no usable maximum, so neither the danger cue nor a
// division by zero can follow. The result passes 1 when the health is above maxhealth.
float BossBehaviour::HealthFill() const {
    if (!health || maxhealth <= 0) return 1.0f;
    return health->health / maxhealth;
}

void BossBehaviour::LoseHealth(float amount) {
    if (!health) return;
    health->health = std::max(0.0f, health->health - amount);
}

void BossBehaviour::UpdateHealthBar() {
    if (ui_health) ui_health->setFillAmount(HealthFill());
}

void BossBehaviour::HoldHealthAbove(float floor) {
    if (!health || health->health >= floor) return;
    health->health = floor;
    UpdateHealthBar();
}

void BossBehaviour::CountHit(int points) {
    hitLanded.raise(points);
}

void BossBehaviour::Shake(float force) {
    if (auto* camera = CameraManager::Instance(world())) camera->Shake(force);
}

void BossBehaviour::HoldHitStop(float seconds) {
    // Reduced motion holds less, as it shakes less.
    const float scale = MotionComfortOf(world()).shake;
    if (seconds * scale > 0) world().system<engine::HitStopClock>().hold(seconds * scale);
}

void BossBehaviour::PlayOneShot(const engine::Asset<engine::AudioClip>& clip) {
    if (auto* sfx = SFX_Manager::Instance(world())) sfx->PlayOneShot(clip);
}

void BossBehaviour::CheckDamage() {
    // Tenths of the bar, rounded down: 60 of 120 gives k = 5 and level 4. A full bar (k = 10) and
    // one below a tenth (k = 0) change nothing, so the last level stays on; the levels passed run
    // from 0 to 8.
    const int k = static_cast<int>(HealthFill() * 10.0f);
    if (k < 1 || k > 9) return;
    if (damageBehaviour) damageBehaviour->SetSprites(9 - k);
}

void BossBehaviour::CheckHealth() {
    // Health remains at zero through the defeat, so without this test the same defeat would be
    // counted again on the next frame.
    if (bossState == BossState::Death) return;
    if (!health) return;
    if (health->health <= 0) {
        if (resurrection) {
            // With count_resurrection at 2 the first defeat leaves 1 and the second 0, and both
            // bring him back; the third leaves -1 and is final.
            --count_resurrection;
            ++current_count_res;
        }
        if (resurrection && count_resurrection >= 0)
            StartResurrection();
        else
            StartDeath();
    } else if (HealthFill() < 0.15f && !danger) {
        // The flag keeps the cue from sounding again on each frame below 15%, which is under 18
        // health of 120.
        danger = true;
        PlayOneShot(sfx_danger);
        cue.raise(FightCue::Danger);
    }
}

void BossBehaviour::StopBossRoutines() {
    // A slow motion cut short would leave the whole game at 0.2.
    StopSlowMotion(true);
    stopAllRoutines();
    StopCoroutines();
}

void BossBehaviour::StopAllPunches() {
    if (auto* attacks = BossAttacksManager::Instance(world())) attacks->StopAll();
}

void BossBehaviour::SetFighterFrozen(bool frozen) {
    PlayerFighter* fighter = characterBehaviour.get();
    if (!fighter) return;
    // A fighter that died meanwhile (a TNT or photo still in flight) refuses
    // the release and stays dead.
    if (frozen)
        fighter->StartStaticMode();
    else
        fighter->FinishStaticMode();
    // The speed goes back to 1 even when the release is refused, so a dead fighter's animation is
    // not left frozen.
    if (engine::Animator* a = fighter->FighterAnimator()) a->setSpeed(frozen ? 0.0f : 1.0f);
}

void BossBehaviour::SilenceForCutscene() {
    if (audioSource) audioSource->stop();
    if (SFX_Manager* sfx = SFX_Manager::Instance(world())) {
        if (sfx->audioSource_Game) sfx->audioSource_Game->stop();
        // Paused, not stopped, so that ResumeMusic can pick it up where it left off.
        if (sfx->audioSource_Music) sfx->audioSource_Music->pause();
    }
}

void BossBehaviour::ResumeMusic() {
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (sfx && sfx->audioSource_Music) sfx->audioSource_Music->resume();
}

void BossBehaviour::ShowObject(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void BossBehaviour::StartResurrection() {
    // Must come before startRoutine below, since it stops all routines and would take the new one
    // with them. Death is then the state for the whole scene, so blows meanwhile cost him nothing.
    StopBossRoutines();
    StopAllPunches();
    bossState = BossState::Death;
    SilenceForCutscene();
    finish_rage_action.invoke();
    startRoutine(PlayResurrection());
}

// With durationResTime at 2 the scene takes 4.2 seconds: the fighter is frozen from 1.0 to 3.2,
// and the health returns at 3.0. The boss stays in Death until the end, so the freed fighter
// cannot hurt him in the last second.
engine::Routine BossBehaviour::PlayResurrection() {
    startresaction.invoke();
    for (int layer : {0, 1, 2}) CrossFade("Death", layer);
    co_await engine::Seconds(1.0);

    SetFighterFrozen(true);
    PlayOneShot(sfx_ragemode);
    ShowObject(rage_eyes, true);
    CrossFade("Resurrection", 0);
    CrossFade("StartRage", 1);
    CrossFade("Rage", 2);
    co_await engine::Seconds(durationResTime);

    resurrectionaction.invoke();
    // The quotient is stored back, so the divisions add up: from 20 he rises with 20, then 10,
    // then 3.33. CheckHealth has already counted this defeat, so on its path the divisor is at
    // least 1.
    health_resurrection = health_resurrection / static_cast<float>(current_count_res);
    if (health) health->health = health_resurrection;
    UpdateHealthBar();
    co_await engine::Seconds(0.2);

    SetFighterFrozen(false);
    co_await engine::Seconds(1.0);

    // Has to leave Death first, because RandomState returns at once in that state.
    bossState = BossState::Idle;
    RandomState();
    ShowObject(rage_eyes, false);
    ResumeMusic();
    finishresaction.invoke();
}

void BossBehaviour::StartDeath() {
    StopBossRoutines();
    FinishRage();
    finish_rage_action.invoke();
    StopAllPunches();
    // Set after FinishRage, so Death holds whatever state that call leaves, and before the event
    // and signal, so listeners already find him defeated.
    bossState = BossState::Death;
    if (audioSource) audioSource->stop();
    if (animator) animator->crossFade("Finish_Him", 0.0f);
    for (int layer : {1, 2, 3}) CrossFade("Death", layer);
    finish_him_action.invoke();
    defeated.raise();
}

void BossBehaviour::Death() {
    CrossFade("Death", 0);
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (sfx && sfx->audioSource_Music) sfx->audioSource_Music->pause();
    PlayOneShot(sfx_death);
    // Ends his updates for good measure of time and state; the routine started next still runs, as
    // routines outlive the disabling.
    setEnabled(false);
    startRoutine(FinishDead());
}

engine::Routine BossBehaviour::FinishDead() {
    co_await engine::Seconds(0.7);
    Shake(10);
    PlayOneShot(sfx_body_fail);
}

void BossBehaviour::StartFatality() {
    // The defeat's slow motion ending now would cut the fatality's short.
    StopSlowMotion(false);
    Shake(60);
    // Less slow as the player reduces motion.
    world().time().setTimeScale(SlowMotionScale(world(), 0.2));
}

void BossBehaviour::FinishFatality() {
    world().time().setTimeScale(1.0);
}

void BossBehaviour::ShowBloodScreen() {
    bloodScreen.raise();
}
