/*
 * Holds the current audio device, sends it the volumes and lists captions for the voices that
 * sources report. Each Effects phase advances the device first and then drops the caption lines
 * that are over. The volumes are kept here, so a new device receives them as soon as it is set.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/headless_audio_device.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(World&) : device_(std::make_unique<HeadlessAudioDevice>()) {
    captions_.reserve(kMaxCaptionLines);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    // Null falls back to the headless device, so device_ always points to one.
    if (!device) device = std::make_unique<HeadlessAudioDevice>();
    device_ = std::move(device);
    ++generation_;
    captions_.clear();
    pushVolumes();
}

void AudioSystem::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    pushVolumes();
}

void AudioSystem::setMusicVolume(float v) {
    music_ = std::clamp(v, 0.0f, 1.0f);
    pushVolumes();
}

void AudioSystem::setEffectsVolume(float v) {
    effects_ = std::clamp(v, 0.0f, 1.0f);
    pushVolumes();
}

void AudioSystem::setVoicesVolume(float v) {
    voices_ = std::clamp(v, 0.0f, 1.0f);
    pushVolumes();
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    pushVolumes();
}

void AudioSystem::pushVolumes() {
    // Muting zeroes only the master factor sent out; master_ keeps its value for unmuting.
    device_->setBusVolumes({muted_ ? 0.0f : master_, music_, effects_, voices_});
}

void AudioSystem::noteVoice(const std::shared_ptr<const AudioClip>& clip, std::uint32_t voice,
                            float pitch) {
    if (!clip || clip->caption.empty()) return;
    if (captions_.size() >= kMaxCaptionLines) captions_.erase(captions_.begin());
    // A 3 second clip at pitch 2 gets 1.5 seconds.
    captions_.push_back({clip, voice, clip->length / clampPitch(pitch)});
}

void AudioSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Effects) return;
    const double dt = world.time().unscaledDeltaTime();
    device_->update(dt);
    std::erase_if(captions_, [&](CaptionLine& line) {
        // Asked after the update, so a voice that ended this frame loses its line at once.
        if (line.voice) return !device_->isPlaying(line.voice);
        line.left -= dt;
        return line.left <= 0;
    });
}

}  // namespace engine
