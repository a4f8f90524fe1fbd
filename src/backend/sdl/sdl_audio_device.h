#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/headless_audio_device.h"

struct Mix_Chunk;

namespace backend {

// What the mixer is asked to open; the sound card may give another rate
// or channel count, and the sounds follow whatever it gives.
struct MixerFormat {
    // samples per second; the content's clips are 22050 Hz, and a mixer at
    // another rate decodes each at a multiple of its size
    int frequency = 22050;
    std::uint16_t format = 0;  // one of SDL's AUDIO_*; 0: the mixer's own (16-bit)
    // Every clip is mono and no sound is panned: a stereo mixer would only
    // hold each decoded clip twice.
    int channels = 1;
};

// Sound through SDL_mixer. The game's view of playback ("is playing") comes
// from the same clock as the headless device, so a fight plays the same in
// the window as in its headless replay; the mixer only makes it audible.
// With no audio device the game says so once and runs silent.
class SdlAudioDevice : public engine::AudioDevice {
public:
    explicit SdlAudioDevice(MixerFormat asked = {});
    ~SdlAudioDevice() override;
    bool open() const { return open_; }

    std::uint32_t play(const std::shared_ptr<const engine::AudioClip>& clip, float volume,
                       bool loop, engine::AudioBus bus, float pitch) override;
    void stop(std::uint32_t voice) override;
    void pause(std::uint32_t voice) override;
    void resume(std::uint32_t voice) override;
    void setVolume(std::uint32_t voice, float volume) override;
    bool isPlaying(std::uint32_t voice) const override;
    void update(double unscaledDelta) override;
    void setBusVolumes(const engine::BusVolumes& volumes) override;

    // Frees the decoded samples of every clip outside `heldFiles` that no
    // channel is playing: a scene's music and sounds go with the scene, and
    // come back decoded when a later scene plays them. True if any went.
    bool dropUnheld(const std::unordered_set<std::string>& heldFiles);
    // Starts decoding `clip`, off the main thread, when it is long (music)
    // and not decoded yet, so that the scene that plays it first does not
    // wait a frame or two for it.
    void prepare(const engine::AudioClip& clip);
    // Clips at least this long are decoded ahead; a shorter one when it
    // first plays.
    static constexpr double kPreparedSeconds = 5;  // seconds

private:
    Mix_Chunk* chunk(const std::string& file);
    // The clip resampled for a pitch, made once per clip and pitch step, in
    // the format the mixer has open.
    Mix_Chunk* pitched(const std::string& file, float pitch);
    int channelOf(std::uint32_t voice) const;
    void applyVolume(int channel);

    engine::HeadlessAudioDevice clock_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file is broken
    // Being decoded ahead; null when it failed (then loaded as any other).
    std::map<std::string, std::future<Mix_Chunk*>> decoding_;
    // Moves the decoded clips into chunks_; `file`'s waited for if given.
    void collect(const std::string* file = nullptr);
    std::set<std::string> reported_;  // files whose failure was said
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitchedChunks_;  // by pitch in percent
    std::vector<std::uint32_t> channelVoice_;  // voice id per mixer channel, 0 = free
};

}  // namespace backend
