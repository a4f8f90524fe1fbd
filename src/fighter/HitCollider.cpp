#include "fighter/HitCollider.h"

#include "boss/BossBehaviour.h"

void HitCollider::describe(engine::TypeBuilder<HitCollider>& t) {
    t.field("bossBehaviour", &HitCollider::bossBehaviour);
}
