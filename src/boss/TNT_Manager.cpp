/*
 * Throws TNT from a pool of hidden copies and settles whom each blast hurts. RandomAttack takes
 * the damage from the boss, RequestTNT places and shows a free copy, and PlayAttack runs its fuse
 * as a routine, watching for a punch on the way. One blast hurts either the boss or the fighter,
 * not both.
 */
#include "boss/TNT_Manager.h"

#include "boss/AttackPlay.h"
#include "boss/BossBehaviour.h"
#include "common/ObjectPool.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "fighter/PlayerFighter.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"

void TNT_Manager::describe(engine::TypeBuilder<TNT_Manager>& t) {
    using M = TNT_Manager;
    t.field("characterBehaviour", &M::characterBehaviour);
    t.required("bossBehaviour", &M::bossBehaviour, "no damage to deal");
    t.section("TNT");
    t.required("respawn_point", &M::respawn_point, "no place to put the TNT");
    t.field("tntParent", &M::tntParent);
    t.required("tnt", &M::tnt, "no TNT is thrown");
    t.field("punchBackDamage", &TNT_Manager::punchBackDamage);
    t.field("punchBackAfter", &TNT_Manager::punchBackAfter).unit("s");
    t.runtime("punchedBack", &TNT_Manager::punchedBack);
    t.field("maxTntLeft", &M::maxTntLeft).range(0, kMaxPoolSize);
    t.runtime("tnt_list", &M::tnt_list);
    t.operation("CreatePoolTNT", &M::CreatePoolTNT);
    t.operation("RandomAttack", &M::RandomAttack);
    t.operation("StopAll", &M::StopAll);
}

void TNT_Manager::onStart() {
    CreatePoolTNT(maxTntLeft);
}

void TNT_Manager::CreatePoolTNT(int mount) {
    ObjectPool<engine::SceneObject>(*this, tnt_list, maxTntLeft, "tnt")
        .Create(mount, tnt, tntParent.get());
}

void TNT_Manager::RequestTNT(glm::vec3, engine::Ref<PlayerFighter> character, float dam) {
    if (!respawn_point) return;
    ObjectPool<engine::SceneObject> pool(*this, tnt_list, maxTntLeft, "tnt");
    engine::SceneObject* t = pool.Acquire(tnt, tntParent.get());
    if (!t) return;
    // The spawn point's world position, taken as a place under the parent.
    t->setLocalPosition(respawn_point->position());
    // Shown before any other request can run: until it is active, the pool would hand out the same
    // copy again.
    t->setActive(true);
    startRoutine(PlayAttack(t->ref(), character, dam));
}

engine::Routine TNT_Manager::PlayAttack(engine::Ref<engine::SceneObject> tntObject,
                                        engine::Ref<PlayerFighter> character, float dam) {
    if (auto* sfx = SFX_Manager::Instance(world())) sfx->Swoosh();
    float clock = 0;
    bool back = false;
    // The punch is read after the wait, so the clock already counts the frame just passed. With
    // punchBackAfter at 0.3, a punch at 0.2 s leaves back false and one at 0.4 s sets it; with no
    // punch the fuse runs out and back stays false.
    while (clock < 0.5f) {
        clock += time().deltaTime();
        co_await engine::NextFrame();
        // Punched once its fuse is short, it flies back; punched sooner, it goes off at once.
        if (punchBackDamage > 0 && PunchThrown()) {
            back = clock >= punchBackAfter;
            break;
        }
    }
    // The object may have been destroyed during the waits; then there is no blast and no damage.
    if (!tntObject) co_return;
    tntObject->setActive(false);
    if (auto* vfx = VFX_Manager::Instance(world())) {
        // A TNT knocked back bursts at the boss's head; with no boss or head set, it bursts where
        // it lay.
        const glm::vec3 at = back && bossBehaviour && bossBehaviour->head
                                 ? bossBehaviour->head->position()
                                 : tntObject->position();
        vfx->Play_Explosion(at, tntObject->rotation());
    }
    if (auto* sfx = SFX_Manager::Instance(world())) sfx->Explosion();
    if (back) {
        ++punchedBack;
        if (BossBehaviour* boss = bossBehaviour.get()) boss->Damage(0, punchBackDamage);
        co_return;
    }
    if (!character) co_return;
    if (punchBackDamage > 0)
        character->DamageThroughGuard(dam);
    else
        character->Damage(dam);
}

// With no ControlsManager in the world no punch is seen, and the fuse runs its full length.
bool TNT_Manager::PunchThrown() const {
    const ControlsManager* c = ControlsManager::Instance(world());
    return c && (c->Z || c->X || c->N || c->M);
}

void TNT_Manager::RandomAttack() {
    BossBehaviour* boss = bossBehaviour.get();
    if (!boss) return;
    // RequestTNT ignores this position, so a boss without punch_left_pos still throws.
    const glm::vec3 unused = boss->punch_left_pos ? boss->punch_left_pos->position() : glm::vec3(0);
    RequestTNT(unused, characterBehaviour, boss->ragedamage);
}

void TNT_Manager::StopAll() {
    // Ends the fuses before they reach their damage, then hides the TNT they would have hidden.
    stopAllRoutines();
    HideAll(tnt_list);
}
