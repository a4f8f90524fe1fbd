/*
 * Registers a power's settings and carries out its hit step. RunScript returns at once while idle;
 * when armed it sweeps, and a contact plays the effect, damages the boss, extends the hit chain,
 * raises the event and disarms. A miss leaves the power armed for the next call.
 */
#include "fighter/Power.h"

#include "boss/BossBehaviour.h"
#include "common/RandomDraw.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/CircleSweep.h"
#include "presentation/VFX_Manager.h"

void Power::describe(engine::TypeBuilder<Power>& t) {
    t.required("bossBehaviour", &Power::bossBehaviour, "power hits reach no boss");
    t.required("target", &Power::target, "no hit is tested");
    t.field("radius", &Power::radius).unit("px");
    t.field("maxDistance", &Power::maxDistance).unit("px");
    t.field("offset", &Power::offset).unit("px");
    t.field("damage", &Power::damage);
    t.runtime("attackState", &Power::attackState);
    t.field("layerMask", &Power::layerMask);
    t.field("direction", &Power::direction);
    t.field("action_collision", &Power::action_collision);
    t.operation("RunScript", &Power::RunScript);
}

void Power::RunScript() {
    if (attackState == AttackState::Idle) return;
    hit = Sweep(*this, {target.get(), offset, radius, direction, maxDistance, &layerMask});
    if (!hit) return;
    BossBehaviour* boss = bossBehaviour.get();
    if (!boss) {
        // A contact uses up the power even with no boss set, so the next call stops at the idle
        // check.
        attackState = AttackState::Idle;
        return;
    }
    glm::vec3 spray{static_cast<float>(DrawInclusive(world().random(), -10, 9)), 10.0f, 0.0f};
    engine::SceneObject* head = boss->head.get();
    if (VFX_Manager* vfx = VFX_Manager::Instance(world()))
        vfx->Play_Combo((head ? head->position() : boss->object().position()) + spray);
    // The boss receives the state as a number, so it must still hold the armed value here;
    // clearing it earlier would send Idle.
    boss->Damage(static_cast<int>(attackState), damage);
    boss->CountHit(100);  // a power is a hit of its own in the chain
    action_collision.invoke();
    attackState = AttackState::Idle;
}
