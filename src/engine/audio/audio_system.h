#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/frame_system.h"
#include "engine/core/random.h"

namespace engine {

// The sound service (world.system<AudioSystem>()): owns the audio device
// (headless until a backend sets its own), the master, music, effects and voices
// volumes, and advances the device once per frame in the Effects phase, in
// unscaled time.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    AudioDevice& device() { return *device_; }
    // Replaces the device. What sounded on the old one (a scene's music
    // started on awake before the window's device was there) goes on on the
    // new one, each voice from its beginning; paused voices are gone, and
    // their sources read as not playing until they play again.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // The window is closing: its device goes and every voice with it (the
    // sources read as not playing), nothing carried on to the stand-in.
    void closeDevice();
    // Changes each time the device is replaced; sources compare it with the
    // one their voices came from.
    std::uint32_t deviceGeneration() const { return generation_; }

    // 0..1; values outside are clamped.
    float masterVolume() const { return master_; }
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }
    float voicesVolume() const { return voices_; }
    void setMasterVolume(float v);
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
    void setVoicesVolume(float v);
    // Silences everything without touching the volumes (a full-screen ad).
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // A spoken line sounding now: a clip with a caption.
    struct CaptionLine {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t voice = 0;
        double left = 0;  // seconds, counted only when the device gave no voice
    };
    // Sources report each voice they start; clips without a caption are
    // ignored. A line is listed from the frame it starts for as long as its
    // voice sounds (a stopped or paused voice ends it); one the device could
    // not voice (no free channel) is listed for its length, so the words
    // still show when the sound is lost.
    void noteVoice(const std::shared_ptr<const AudioClip>& clip, std::uint32_t voice, float pitch);
    // Oldest first; at most kMaxCaptionLines, the oldest dropped first.
    const std::vector<CaptionLine>& captions() const { return captions_; }
    static constexpr std::size_t kMaxCaptionLines = 8;

    // The sound side's own generator (sources' pitch variation): never the
    // game's, so a varied sound leaves a fight's draws and a replay alone.
    Random& variation() { return variation_; }

    void runPhase(FramePhase phase, World& world) override;

private:
    void pushVolumes();

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::uint32_t generation_ = 1;
    float master_ = 1, music_ = 1, effects_ = 1, voices_ = 1;
    bool muted_ = false;
    std::vector<CaptionLine> captions_;
    Random variation_;
};

}  // namespace engine
