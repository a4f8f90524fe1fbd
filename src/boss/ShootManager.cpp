/*
 * Fires the boss's shots from a pool of reusable scene objects. The pool is filled with hidden
 * copies at start; Attack takes the place and the damage from the boss, and RequestImpactObject
 * shows a free copy there and starts the routine that plays it. An object's active flag marks it
 * busy, so a shot can be used again only once it is hidden.
 */
#include "boss/ShootManager.h"

#include "boss/AttackPlay.h"
#include "boss/BossBehaviour.h"
#include "common/ObjectPool.h"
#include "engine/core/describe.h"
#include "fighter/PlayerFighter.h"

namespace {
constexpr float kImpactScale = 25.0f;
}

void ShootManager::describe(engine::TypeBuilder<ShootManager>& t) {
    using M = ShootManager;
    t.field("characterBehaviour", &M::characterBehaviour);
    t.required("bossBehaviour", &M::bossBehaviour, "no place to shoot from");
    t.section("IMPACTS");
    t.field("instanceParent", &M::instanceParent);
    t.required("impactObject", &M::impactObject, "no shots are fired");
    t.field("maxImpactObjects", &M::maxImpactObjects).range(0, kMaxPoolSize);
    t.runtime("impact_list", &M::impact_list);
    t.field("growTime", &M::growTime).unit("s").range(0, 2);
    t.operation("CreatePoolImpactObject", &M::CreatePoolImpactObject);
    t.operation("Attack", &M::Attack);
    t.operation("StopAll", &M::StopAll);
}

void ShootManager::onStart() {
    CreatePoolImpactObject(maxImpactObjects);
}

void ShootManager::CreatePoolImpactObject(int mount) {
    ObjectPool<engine::SceneObject>(*this, impact_list, maxImpactObjects, "impactObject")
        .Create(mount, impactObject, instanceParent.get());
}

void ShootManager::RequestImpactObject(glm::vec3 position, engine::Ref<PlayerFighter> character,
                                       float dam) {
    ObjectPool<engine::SceneObject> pool(*this, impact_list, maxImpactObjects, "impactObject");
    // With every copy busy the pool adds one and raises maxImpactObjects: with 3 of 3 shown, the
    // field becomes 4. Null means no copy could be made, which the pool has already reported.
    engine::SceneObject* impact = pool.Acquire(impactObject, instanceParent.get());
    if (!impact) return;
    impact->setPosition(position);
    impact->setActive(true);
    startRoutine(PlayAttack(impact->ref(), position, character, dam));
}

engine::Routine ShootManager::PlayAttack(engine::Ref<engine::SceneObject> impact, glm::vec3 origin,
                                         engine::Ref<PlayerFighter> character, float dam) {
    return PopAttack(impact, origin, character, dam, kImpactScale, growTime);
}

void ShootManager::Attack() {
    BossBehaviour* boss = bossBehaviour.get();
    if (!boss || !boss->punch_left_pos) return;
    RequestImpactObject(boss->punch_left_pos->position(), characterBehaviour, boss->ragedamage);
}

void ShootManager::StopAll() {
    // A stopped routine can no longer hide its shot, so the list is hidden here; a shot left
    // active would stay busy for good.
    stopAllRoutines();
    HideAll(impact_list);
}
