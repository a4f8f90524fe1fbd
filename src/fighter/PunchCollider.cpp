#include "fighter/PunchCollider.h"

#include "boss/BossBehaviour.h"
#include "engine/core/describe.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/CircleSweep.h"

void PunchCollider::describe(engine::TypeBuilder<PunchCollider>& t) {
    t.field("characterBehaviour", &PunchCollider::characterBehaviour);
    t.field("bossBehaviour", &PunchCollider::bossBehaviour);
    t.field("target", &PunchCollider::target);
    t.field("radius", &PunchCollider::radius);
    t.field("maxDistance", &PunchCollider::maxDistance);
    t.field("offset", &PunchCollider::offset);
    t.runtime("attackState", &PunchCollider::attackState);
    t.field("layerMask", &PunchCollider::layerMask);
    t.field("direction", &PunchCollider::direction);
}

void PunchCollider::onUpdate() {
    if (attackState == AttackState::Idle) return;
    hit = Sweep(*this, {target.get(), offset, radius, direction, maxDistance, &layerMask});
    if (!hit) return;
    CharacterBehaviour* fighter = characterBehaviour.get();
    BossBehaviour* boss = bossBehaviour.get();
    if (!fighter)
        sceneError("characterBehaviour",
                   "field 'characterBehaviour' is not set; hits deal nothing");
    if (!boss) sceneError("bossBehaviour", "field 'bossBehaviour' is not set; hits reach no boss");
    // Read the fighter's damage now, so a running rage multiplies it.
    if (fighter && boss) boss->Damage(static_cast<int>(attackState), fighter->damage);
    attackState = AttackState::Idle;
}
