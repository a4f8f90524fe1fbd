/*
 * Registers a fist's settings and tests its hit on each update while armed. Nothing here arms it:
 * onUpdate only clears the state, after a contact or after a shot's first miss, and hands it to
 * the boss with the damage the fighter reports.
 */
#include "fighter/PunchCollider.h"

#include "boss/BossBehaviour.h"
#include "engine/core/describe.h"
#include "fighter/CircleSweep.h"
#include "fighter/PlayerFighter.h"

void PunchCollider::describe(engine::TypeBuilder<PunchCollider>& t) {
    t.required("characterBehaviour", &PunchCollider::characterBehaviour, "hits deal nothing");
    t.required("bossBehaviour", &PunchCollider::bossBehaviour, "hits reach no boss");
    t.required("target", &PunchCollider::target, "no hit is tested");
    t.field("radius", &PunchCollider::radius).unit("px");
    t.field("maxDistance", &PunchCollider::maxDistance).unit("px");
    t.field("offset", &PunchCollider::offset).unit("px");
    t.runtime("attackState", &PunchCollider::attackState);
    t.field("layerMask", &PunchCollider::layerMask);
    t.field("direction", &PunchCollider::direction);
    t.field("spentOnMiss", &PunchCollider::spentOnMiss);
}

void PunchCollider::onUpdate() {
    if (attackState == AttackState::Idle) return;
    hit = Sweep(*this, {target.get(), offset, radius, direction, maxDistance, &layerMask});
    if (!hit) {
        // Without `spentOnMiss` the fist stays armed and sweeps again on the next update.
        if (spentOnMiss) attackState = AttackState::Idle;
        return;
    }
    PlayerFighter* fighter = characterBehaviour.get();
    BossBehaviour* boss = bossBehaviour.get();
    // Read the fighter's damage now, so a running rage multiplies it.
    if (fighter && boss) boss->Damage(static_cast<int>(attackState), fighter->HitDamage());
    // Cleared only after Damage has read it, and also when fighter or boss is unset, so one
    // contact ends the punch either way.
    attackState = AttackState::Idle;
}
