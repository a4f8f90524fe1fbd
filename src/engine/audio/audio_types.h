#pragma once

namespace engine {

class TypeRegistry;

// Describes the sound components for scene files and lets the asset store
// load WAV clips.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
