#pragma once

namespace engine {

class TypeRegistry;

// Describes Animator for scene files and lets the asset store load animator
// controllers and clips from JSON.
void registerAnimationTypes(TypeRegistry& registry);

}  // namespace engine
