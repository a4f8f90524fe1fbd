/*
 * Hands the scene's speed to the animator once, at start, so a later change of the field has no
 * effect.
 */
#include "match/Smoke.h"

#include "engine/core/describe.h"

void Smoke::describe(engine::TypeBuilder<Smoke>& t) {
    t.section("ANIMATION");
    t.required("animator", &Smoke::animator, "the smoke keeps its pace");
    t.field("speed", &Smoke::speed);
}

void Smoke::onStart() {
    if (!animator) return;
    animator->setSpeed(speed);
}
