/*
 * Registers the fields of one damage level by name, the event along with the sprites.
 */
#include "boss/DamageSprites.h"

#include "engine/core/describe.h"

void DamageSprites::describe(engine::RecordBuilder<DamageSprites>& r) {
    r.field("idle", &DamageSprites::idle);
    r.field("right", &DamageSprites::right);
    r.field("up", &DamageSprites::up);
    r.field("body", &DamageSprites::body);
    r.field("especialsprite", &DamageSprites::especialsprite);
}
