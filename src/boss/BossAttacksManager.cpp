/*
 * Throws the boss's punches from three object pools: left, right and guard-breaking. A request
 * takes an object from its pool, places and shows it, and starts a PopAttack routine that grows
 * it, lands the hit and hides it, which frees it for the next request. onUpdate notes when the
 * fighter's guard went up, and LandHeavy uses that time to tell a held guard from a fresh one. The
 * routines run on this component, so stopping them also stops the hits still to come.
 */
#include "boss/BossAttacksManager.h"

#include "boss/AttackPlay.h"
#include "boss/BossBehaviour.h"
#include "common/ObjectPool.h"
#include "common/RandomDraw.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/PlayerFighter.h"
#include "presentation/SFX_Manager.h"

BossAttacksManager* BossAttacksManager::Instance(const engine::World& world) {
    return world.service<BossAttacksManager>();
}

namespace {
constexpr float kPunchScale = 12.0f;
constexpr float kHeavyScale = 18.0f;  // the heavy punch looms half again as big
}  // namespace

void BossAttacksManager::describe(engine::TypeBuilder<BossAttacksManager>& t) {
    using M = BossAttacksManager;
    t.field("characterBehaviour", &M::characterBehaviour);
    t.required("bossBehaviour", &M::bossBehaviour, "no spawn points to punch from");
    t.section("LEFT PUNCHES");
    t.field("punchLeftParent", &M::punchLeftParent);
    t.required("punchleft", &M::punchleft, "no left punches are thrown");
    t.field("maxPunchLeft", &M::maxPunchLeft).range(0, kMaxPoolSize);
    t.runtime("punch_left_list", &M::punch_left_list);
    t.section("RIGHT PUNCHES");
    t.field("punchRightParent", &M::punchRightParent);
    t.required("punchright", &M::punchright, "no right punches are thrown");
    t.field("maxPunchRight", &M::maxPunchRight).range(0, kMaxPoolSize);
    t.runtime("punch_right_list", &M::punch_right_list);
    t.section("GUARD BREAK");
    t.field("punchHeavyParent", &M::punchHeavyParent);
    // Not a required field: without it onStart builds no heavy pool and GuardBreak does nothing,
    // while the ordinary punches go on.
    t.field("punchheavy", &M::punchheavy);
    t.field("maxPunchHeavy", &M::maxPunchHeavy).range(0, kMaxPoolSize);
    t.runtime("punch_heavy_list", &M::punch_heavy_list);
    t.field("guardBreakDamage", &M::guardBreakDamage);
    t.field("parryWindow", &M::parryWindow).unit("s");
    t.field("guardOpenTime", &M::guardOpenTime).unit("s");
    t.runtime("guardsBroken", &M::guardsBroken);
    t.runtime("breaksBlocked", &M::breaksBlocked);
    t.operation("CreatePoolPunchLeft", &M::CreatePoolPunchLeft);
    t.operation("CreatePoolPunchRight", &M::CreatePoolPunchRight);
    t.operation("RandomAttack", &M::RandomAttack);
    t.operation("GuardBreak", &M::GuardBreak);
    t.operation("StopAll", &M::StopAll);
    t.operation("CreateNewObjectLeft", &M::CreateNewObjectLeft);
    t.operation("CreateNewObjectRight", &M::CreateNewObjectRight);
}

void BossAttacksManager::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

void BossAttacksManager::onStart() {
    CreatePoolPunchLeft(maxPunchLeft);
    CreatePoolPunchRight(maxPunchRight);
    if (punchheavy)
        ObjectPool<engine::SceneObject>(*this, punch_heavy_list, maxPunchHeavy, "punchheavy")
            .Create(maxPunchHeavy, punchheavy, punchHeavyParent.get());
}

// Stamps guardSince_ only on the change from not guarding to guarding: a guard raised at 2.0 s
// keeps that time until it is lowered, and raising it again starts a new count. The old guarding_
// must be compared before it is overwritten. A missing fighter counts as not guarding.
void BossAttacksManager::onUpdate() {
    const PlayerFighter* fighter = characterBehaviour.get();
    const bool guarding = fighter && fighter->State() == PlayerState::Block;
    if (guarding && !guarding_) guardSince_ = time().time();
    guarding_ = guarding;
}

void BossAttacksManager::CreatePoolPunchLeft(int mount) {
    // The ObjectPool is a short-lived helper around the member list and its limit; what lasts from
    // one call to the next is the list.
    ObjectPool<engine::SceneObject>(*this, punch_left_list, maxPunchLeft, "punchleft")
        .Create(mount, punchleft, punchLeftParent.get());
}

void BossAttacksManager::CreatePoolPunchRight(int mount) {
    ObjectPool<engine::SceneObject>(*this, punch_right_list, maxPunchRight, "punchright")
        .Create(mount, punchright, punchRightParent.get());
}

void BossAttacksManager::RequestPunchLeft(glm::vec3 position, engine::Ref<PlayerFighter> character,
                                          float dam) {
    ObjectPool<engine::SceneObject> pool(*this, punch_left_list, maxPunchLeft, "punchleft");
    // When the pool hands out nothing, the request is dropped and no punch is thrown.
    if (engine::SceneObject* punch = pool.Acquire(punchleft, punchLeftParent.get()))
        Launch(*punch, position, character, dam);
}

void BossAttacksManager::RequestPunchRight(glm::vec3 position, engine::Ref<PlayerFighter> character,
                                           float dam) {
    ObjectPool<engine::SceneObject> pool(*this, punch_right_list, maxPunchRight, "punchright");
    if (engine::SceneObject* punch = pool.Acquire(punchright, punchRightParent.get()))
        Launch(*punch, position, character, dam);
}

void BossAttacksManager::Launch(engine::SceneObject& punch, glm::vec3 position,
                                engine::Ref<PlayerFighter> character, float dam) {
    // Place and pitch are set before setActive, so the punch never shows at its last spot or
    // sounds at its last pitch. PopAttack then shifts it from this point by a random offset.
    punch.setPosition(position);
    // Its rush plays as it appears: each one at a pitch of its own.
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (auto* rush = punch.getComponent<engine::AudioSource>(); rush && sfx)
        rush->pitch = sfx->VariedPitch();
    punch.setActive(true);
    startRoutine(PlayAttack(punch.ref(), position, character, dam));
}

engine::Routine BossAttacksManager::PlayAttack(engine::Ref<engine::SceneObject> punch,
                                               glm::vec3 origin,
                                               engine::Ref<PlayerFighter> character, float dam) {
    return PopAttack(punch, origin, character, dam, kPunchScale);
}

void BossAttacksManager::RandomAttack() {
    // Drawn before the checks, so each call uses up one random number even when no punch follows.
    // Moving it below them would change the later draws of a run with the same seed.
    const bool left = DrawInclusive(world().random(), 0, 1) == 0;
    BossBehaviour* boss = bossBehaviour.get();
    if (!boss) return;
    const auto& spawn = left ? boss->punch_left_pos : boss->punch_right_pos;
    if (!spawn) return;
    if (left)
        RequestPunchLeft(spawn->position(), characterBehaviour, boss->ragedamage);
    else
        RequestPunchRight(spawn->position(), characterBehaviour, boss->ragedamage);
}

// A guardBreakDamage of 0 or less switches the attack off. It has no spawn point of its own and
// starts from the right punch's.
void BossAttacksManager::GuardBreak() {
    BossBehaviour* boss = bossBehaviour.get();
    if (!boss || !boss->punch_right_pos || !punchheavy || guardBreakDamage <= 0) return;
    ObjectPool<engine::SceneObject> pool(*this, punch_heavy_list, maxPunchHeavy, "punchheavy");
    engine::SceneObject* punch = pool.Acquire(punchheavy, punchHeavyParent.get());
    if (!punch) return;
    const glm::vec3 origin = boss->punch_right_pos->position();
    punch->setPosition(origin);
    punch->setActive(true);
    // LandHeavy runs when the punch has grown, about 0.1 s after this call, so the guard is judged
    // at the moment of the hit and not at the launch.
    startRoutine(PopAttack(punch->ref(), origin, characterBehaviour, guardBreakDamage, kHeavyScale,
                           0.1f, [this](PlayerFighter& c, float dam) { LandHeavy(c, dam); }));
}

// Only a guard held longer than parryWindow is broken. With a window of 0.2 s, a guard held for
// 0.3 s goes to BreakGuard, while one held for 0.15 s adds to breaksBlocked and goes to Damage, as
// does a hit on a fighter who is not guarding. guarding_ must be true as well, since otherwise
// guardSince_ still belongs to an earlier guard.
void BossAttacksManager::LandHeavy(PlayerFighter& character, float dam) {
    const bool guarding = character.State() == PlayerState::Block;
    // A guard that went up since the last update is as fresh as can be.
    const bool held = guarding && guarding_ &&
                      time().time() - guardSince_ > parryWindow + engine::Time::kTimeEpsilon;
    if (held) {
        ++guardsBroken;
        character.BreakGuard(dam, guardOpenTime);
        return;
    }
    if (guarding) ++breaksBlocked;
    character.Damage(dam);
}

// A stopped PopAttack never reaches the step that hides its object, so the pools are hidden here;
// otherwise those objects would stay visible and count as busy.
void BossAttacksManager::StopAll() {
    stopAllRoutines();
    HideAll(punch_left_list);
    HideAll(punch_right_list);
    HideAll(punch_heavy_list);
}

void BossAttacksManager::Rebuild(engine::Ref<engine::SceneObject> newobj, bool left) {
    // Punches of both pools in flight stay visible and busy: their routines end here.
    stopAllRoutines();
    auto& list = left ? punch_left_list : punch_right_list;
    // Only the pool's own copies go, whatever else the parent holds.
    for (const auto& o : list)
        if (o) world().destroy(*o);
    // Emptied before the refill, so the list keeps no references to destroyed copies. The new
    // template must also be stored first, because the Create functions copy from the member.
    list.clear();
    if (left) {
        punchleft = newobj;
        CreatePoolPunchLeft(maxPunchLeft);
    } else {
        punchright = newobj;
        CreatePoolPunchRight(maxPunchRight);
    }
}

void BossAttacksManager::CreateNewObjectLeft(engine::Ref<engine::SceneObject> newobj) {
    Rebuild(newobj, true);
}

void BossAttacksManager::CreateNewObjectRight(engine::Ref<engine::SceneObject> newobj) {
    Rebuild(newobj, false);
}
