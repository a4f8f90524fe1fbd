#pragma once

namespace engine {
class TypeRegistry;
}

// Describes every component type of the engine and the game to the registry,
// once; scene files, the command line and the dump rely on it.
void registerAllTypes(engine::TypeRegistry& registry);
// The same, on the global registry.
void registerAllTypes();
