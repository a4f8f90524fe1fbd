#include "shooter/ShooterTypes.h"

#include "engine/core/describe.h"
#include "shooter/ShootBehaviour.h"

void registerShooterTypes(engine::TypeRegistry& registry) {
    registry.add<ShootBehaviour>();
}
