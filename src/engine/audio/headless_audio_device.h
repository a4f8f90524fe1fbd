#pragma once

#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

// A playback rate both devices agree on: 1 for a rate that is not above 0.
float clampPitch(float pitch);

// No sound, only time: each voice's position advances by the unscaled frame
// time, so a voice ends with its clip and "is playing" is right without a
// sound card. Paused voices hold their place; looping voices never end.
class HeadlessAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::uint32_t id = 0;
        // Shared, not copied: starting a voice allocates nothing.
        std::shared_ptr<const AudioClip> clip;
        double length = 0;  // seconds as heard: the clip's length over the pitch
        float pitch = 1;
        float volume = 1;
        bool loop = false;
        AudioBus bus = AudioBus::Effects;
        bool paused = false;
        double position = 0;  // seconds into the clip
    };

    HeadlessAudioDevice() { voices_.reserve(32); }

    std::uint32_t play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                       AudioBus bus, float pitch) override;
    void stop(std::uint32_t voice) override;
    void pause(std::uint32_t voice) override;
    void resume(std::uint32_t voice) override;
    void setVolume(std::uint32_t voice, float volume) override;
    bool isPlaying(std::uint32_t voice) const override;
    void update(double unscaledDelta) override;
    void setBusVolumes(const BusVolumes& volumes) override;

    // Live voices (playing or paused), oldest first: what a mixer would mix.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* find(std::uint32_t voice) const;
    // What the voice would sound at after the bus volumes; 0 when it is gone.
    float audibleVolume(std::uint32_t voice) const;

private:
    Voice* findMutable(std::uint32_t voice);

    std::vector<Voice> voices_;
    std::uint32_t nextId_ = 1;
    BusVolumes buses_;
};

}  // namespace engine
