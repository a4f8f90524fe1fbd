#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every component type of the shooting fighters.
void registerShooterTypes(engine::TypeRegistry& registry);
