#include "match/Smoke.h"

#include "engine/core/describe.h"

void Smoke::describe(engine::TypeBuilder<Smoke>& t) {
    t.section("ANIMATION");
    t.field("animator", &Smoke::animator);
    t.field("speed", &Smoke::speed);
}

void Smoke::onStart() {
    if (!animator) {
        sceneError("animator", "field 'animator' is not set: the smoke keeps its pace");
        return;
    }
    animator->setSpeed(speed);
}
