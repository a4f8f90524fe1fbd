#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time (play, stop, pause, resume, loop) plus any number
// of overlapping one-shots, mixed by the audio device. Playback runs in
// unscaled time, as real sound does; headless it is tracked by clip length.
//
// isPlaying is true while any of its voices sounds (the clip or a one-shot)
// and false while paused. pause and resume act on every voice; a one-shot
// asked for while paused still plays. Every voice stops when the source is
// disabled, its object hidden, or it is destroyed. A source that is not
// active and enabled plays nothing.
class AudioSource : public Component {
    BB_COMPONENT(AudioSource)
public:
    Asset<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate of what starts from now on (2 = an octave up)
    // A fraction: each play and one-shot moves `pitch` up or down by up to
    // this much, so a sound heard again and again is not the same each time.
    // Spoken clips (AudioClip::spoken) keep `pitch`.
    float pitchVariation = 0.0f;
    bool playOnAwake = false;
    // Which mixer bus: "effects", "music" or "voices". On "effects", a spoken
    // clip (AudioClip::spoken) plays on the voices bus.
    std::string bus = "effects";

    void play();
    void stop();
    void pause();
    void resume();  // "unpause"
    bool isPlaying() const;
    // A different clip stops the one playing (one-shots go on).
    void setClip(const Asset<AudioClip>& c);
    // Overlaps whatever plays; volumeScale multiplies `volume`, pitchScale `pitch`.
    void playOneShot(const Asset<AudioClip>& c, float volumeScale = 1.0f, float pitchScale = 1.0f);
    // The same for scene events: the clip by asset id, at full scale. The
    // clips named so far are kept, so a clip event allocates nothing.
    void playOneShotNamed(std::string_view clipId);
    // Changes `volume` for what plays now too.
    void setVolume(float v);
    bool isPaused() const { return paused_; }

    // A PlayOneShot wired in the scene loads its clip at load.
    void prepareCall(std::string_view operation, std::span<const Value> arguments,
                     AssetStore& assets) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        std::uint32_t voice = 0;
        float scale = 1;
        float pitch = 1;                        // playback rate it started at
        std::shared_ptr<const AudioClip> clip;  // for the dump, and a device change
    };
    // Starts again on the audio service's new device what still sounds on
    // `old` (the device of `oldGeneration`).
    void carryOver(const AudioDevice& old, std::uint32_t oldGeneration, AudioSystem& audio);
    // The sound service, when this source may sound now.
    AudioSystem* audio() const;
    // Forgets voices of a replaced device and ended one-shots.
    void prune(AudioSystem& audio);
    AudioBus busFor(const AudioClip* clip) const;
    // The factor pitchVariation gives the next voice of `clip`.
    float variedRate(AudioSystem& audio, const AudioClip* clip) const;

    static constexpr std::size_t kOneShotsReserved = 16;

    std::uint32_t voice_ = 0;
    // What voice_ plays: `clip` may have changed since, and a device change
    // starts again what sounds.
    std::shared_ptr<const AudioClip> voiceClip_;
    float voicePitch_ = 1;
    bool voiceLoops_ = false;
    std::vector<OneShot> oneShots_;
    std::vector<Asset<AudioClip>> named_;  // by id, for playOneShotNamed
    std::uint32_t generation_ = 0;
    bool paused_ = false;
};

}  // namespace engine
