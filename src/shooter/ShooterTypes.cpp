/*
 * Adds gun mode, the shooting fighter and the shot tracer to the type registry it is given.
 */
#include "shooter/ShooterTypes.h"

#include "engine/core/describe.h"
#include "shooter/CharacterShooter.h"
#include "shooter/ShootBehaviour.h"
#include "shooter/ShotTracer.h"

void registerShooterTypes(engine::TypeRegistry& registry) {
    registry.add<ShootBehaviour>();
    registry.add<CharacterShooter>();
    registry.add<ShotTracer>();
}
