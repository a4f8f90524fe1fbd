#pragma once

namespace engine {

class TypeRegistry;

// Describes the drawing components (sprites, particles, cameras, impulse
// sources) for scene files and lets the asset store load SVG and PNG sprites.
void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine
