#pragma once

namespace engine {

// Lets AssetStore load AnimatorController and AnimationClip assets from JSON
// files (the format is described in animation_loader.cpp). Idempotent.
void registerAnimationLoaders();

}  // namespace engine
