#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// What a backend provides for sound. The headless device keeps time only.
// Voices are ids the device hands out; 0 is no voice.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::uint32_t play(const AudioClip& clip, float volume, bool loop, bool music) = 0;
    virtual void stop(std::uint32_t voice) = 0;
    virtual void pause(std::uint32_t voice) = 0;
    virtual void resume(std::uint32_t voice) = 0;
    virtual void setVolume(std::uint32_t voice, float volume) = 0;
    virtual bool isPlaying(std::uint32_t voice) const = 0;
    // Called once per frame with the unscaled frame time.
    virtual void update(double unscaledDelta) = 0;
    // Bus volumes, 0..1.
    virtual void setBusVolumes(float master, float music, float effects) {}
};

}  // namespace engine
