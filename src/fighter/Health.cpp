/*
 * Takes damage off a health value and stops at zero: 10 minus 25 leaves 0.
 */
#include "fighter/Health.h"

#include "engine/core/describe.h"

void Health::describe(engine::TypeBuilder<Health>& t) {
    t.section("HEALTH");
    t.field("health", &Health::health);
    t.operation("Damage", &Health::Damage);
}

void Health::Damage(float dam) {
    health -= dam;
    if (health <= 0) health = 0;
}
