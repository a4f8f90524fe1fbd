/*
 * Binds the zone's boss reference to a scene field name.
 */
#include "fighter/HitCollider.h"

#include "boss/BossBehaviour.h"
#include "engine/core/describe.h"

void HitCollider::describe(engine::TypeBuilder<HitCollider>& t) {
    t.field("bossBehaviour", &HitCollider::bossBehaviour);
}
