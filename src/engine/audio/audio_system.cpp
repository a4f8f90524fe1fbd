#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/headless_audio_device.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(World&) : device_(std::make_unique<HeadlessAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<HeadlessAudioDevice>();
    device_ = std::move(device);
    ++generation_;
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
    device_->setBusVolumes({muted_ ? 0.0f : master_, music_, effects_, voices_});
}

void AudioSystem::runPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Effects) device_->update(world.time().unscaledDeltaTime());
}

}  // namespace engine
