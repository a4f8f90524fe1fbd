#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// The mixer's buses, each with its own volume under the master's.
enum class AudioBus { Effects, Music, Voices };

// 0..1 each; a voice sounds at its volume × master × its bus's.
struct BusVolumes {
    float master = 1, music = 1, effects = 1, voices = 1;
    float of(AudioBus bus) const {
        return master * (bus == AudioBus::Music    ? music
                         : bus == AudioBus::Voices ? voices
                                                   : effects);
    }
};

// What a backend provides for sound; HeadlessAudioDevice is the plainest
// example. Voices are ids the device hands out; 0 is no voice. A voice that
// ended (or was stopped) is forgotten: its id then reads as not playing and
// calls on it do nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a voice at once on its bus. volume 0..1 (before the bus
    // volumes). pitch is a playback
    // rate (2 = an octave up and half as long; above 0).
    // The device keeps the clip alive while its voice plays.
    virtual std::uint32_t play(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop, AudioBus bus, float pitch) = 0;
    virtual void stop(std::uint32_t voice) = 0;
    // A paused voice keeps its place and does not advance.
    virtual void pause(std::uint32_t voice) = 0;
    virtual void resume(std::uint32_t voice) = 0;
    virtual void setVolume(std::uint32_t voice, float volume) = 0;
    // True while the voice sounds: started, not ended, not paused.
    virtual bool isPlaying(std::uint32_t voice) const = 0;
    // Called once per frame with the unscaled frame time: sound runs in real
    // time, whatever the game's time scale.
    virtual void update(double unscaledDelta) = 0;
    // Reach every voice at once, those playing included.
    virtual void setBusVolumes(const BusVolumes& volumes) {}
};

}  // namespace engine
