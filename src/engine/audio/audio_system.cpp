/*
 * Keeps one audio device, the bus volumes and the list of caption lines in step. Both ways of
 * changing the device raise the generation, clear the captions and push the volumes again, so a
 * fresh device knows its levels before a source starts a voice on it. Sources report voices
 * through noteVoice, and runPhase advances the device and then drops the lines that have ended.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(World& world)
    : world_(world), device_(std::make_unique<HeadlessAudioDevice>()) {
    captions_.reserve(kMaxCaptionLines);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<HeadlessAudioDevice>();
    const std::unique_ptr<AudioDevice> old = std::exchange(device_, std::move(device));
    // Sources are handed the number from before the increment: on the first swap oldGeneration is
    // 1 while deviceGeneration() already gives 2.
    const std::uint32_t oldGeneration = generation_++;
    // The lines hold voice ids of the old device, which mean nothing to the new one.
    captions_.clear();
    pushVolumes();
    const auto& sources = world_.components<AudioSource>();
    for (std::size_t i = 0; i < sources.size(); ++i)
        sources[i]->carryOver(*old, oldGeneration, *this);
}

void AudioSystem::closeDevice() {
    device_ = std::make_unique<HeadlessAudioDevice>();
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
    // Muting replaces only the master sent to the device; master_ keeps its value, so unmuting
    // restores it.
    device_->setBusVolumes({muted_ ? 0.0f : master_, music_, effects_, voices_});
}

void AudioSystem::noteVoice(const std::shared_ptr<const AudioClip>& clip, std::uint32_t voice,
                            float pitch) {
    if (!clip || clip->caption.empty()) return;
    if (captions_.size() >= kMaxCaptionLines) captions_.erase(captions_.begin());
    captions_.push_back({clip, voice, clip->length / clampPitch(pitch)});
}

void AudioSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Effects) return;
    const double dt = world.time().unscaledDeltaTime();
    // Advancing first lets a voice that ends in this frame lose its caption in the same frame.
    device_->update(dt);
    std::erase_if(captions_, [&](CaptionLine& line) {
        if (line.voice) return !device_->isPlaying(line.voice);
        line.left -= dt;
        return line.left <= 0;
    });
}

}  // namespace engine
