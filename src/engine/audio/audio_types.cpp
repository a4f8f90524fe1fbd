/*
 * Registers the sound file loader and the AudioSource component in a single call.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/describe.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
    registerAudioClipLoader();
    registry.add<AudioSource>();
}

}  // namespace engine
