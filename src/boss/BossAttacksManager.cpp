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
}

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
    t.operation("CreatePoolPunchLeft", &M::CreatePoolPunchLeft);
    t.operation("CreatePoolPunchRight", &M::CreatePoolPunchRight);
    t.operation("RandomAttack", &M::RandomAttack);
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
}

void BossAttacksManager::CreatePoolPunchLeft(int mount) {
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

void BossAttacksManager::StopAll() {
    stopAllRoutines();
    HideAll(punch_left_list);
    HideAll(punch_right_list);
}

void BossAttacksManager::Rebuild(engine::Ref<engine::SceneObject> newobj, bool left) {
    // Punches of both pools in flight stay visible and busy: their routines end here.
    stopAllRoutines();
    auto& list = left ? punch_left_list : punch_right_list;
    // Only the pool's own copies go, whatever else the parent holds.
    for (const auto& o : list)
        if (o) world().destroy(*o);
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
