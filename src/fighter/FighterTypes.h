#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every component type of the player's fighter.
void registerFighterTypes(engine::TypeRegistry& registry);
