/*
 * Keeps a list of voices and adds frame time to their positions in place of making sound. Pitch is
 * worked into a voice's length when it starts, so positions count plain elapsed seconds. Once
 * update() drops a finished voice, its id is no longer found and further calls on it do nothing.
 */
#include "engine/audio/headless_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

float clampPitch(float pitch) {
    // NaN and nonsense read as the plain clip; the rest stays within four octaves.
    if (!(pitch > 0)) return 1.0f;
    // 20 becomes 16 and 0.01 becomes 0.0625.
    return std::clamp(pitch, 1.0f / 16.0f, 16.0f);
}

std::uint32_t HeadlessAudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume,
                                        bool loop, AudioBus bus, float pitch) {
    const std::uint32_t id = nextId_++;
    // The counter is unsigned and wraps to 0, which means no voice, so that value is skipped.
    if (nextId_ == 0) nextId_ = 1;
    if (!clip) return 0;
    pitch = clampPitch(pitch);
    // A 4 second clip at pitch 0.5 gets a length of 8 seconds.
    voices_.push_back({id, clip, clip->length / pitch, pitch, volume, loop, bus, false, 0.0});
    return id;
}

// The pointer holds only until voices_ next grows or loses an entry, so use it at once.
HeadlessAudioDevice::Voice* HeadlessAudioDevice::findMutable(std::uint32_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::find(std::uint32_t voice) const {
    return const_cast<HeadlessAudioDevice*>(this)->findMutable(voice);
}

void HeadlessAudioDevice::stop(std::uint32_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioDevice::pause(std::uint32_t voice) {
    if (Voice* v = findMutable(voice)) v->paused = true;
}

void HeadlessAudioDevice::resume(std::uint32_t voice) {
    if (Voice* v = findMutable(voice)) v->paused = false;
}

void HeadlessAudioDevice::setVolume(std::uint32_t voice, float volume) {
    if (Voice* v = findMutable(voice)) v->volume = volume;
}

bool HeadlessAudioDevice::isPlaying(std::uint32_t voice) const {
    const Voice* v = find(voice);
    return v && !v->paused;
}

void HeadlessAudioDevice::update(double unscaledDelta) {
    for (Voice& v : voices_) {
        if (v.paused) continue;
        v.position += unscaledDelta;
        // Keeps the overshoot: 2.1 seconds in a 2 second loop becomes 0.1. Zero length is left out
        // because fmod by zero gives NaN.
        if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
    }
    std::erase_if(voices_, [](const Voice& v) {
        // The small tolerance keeps rounding in the summed frame times from holding a voice one
        // frame too long.
        return !v.loop && v.position >= v.length - Time::kTimeEpsilon;
    });
}

void HeadlessAudioDevice::setBusVolumes(const BusVolumes& volumes) {
    buses_ = volumes;
}

float HeadlessAudioDevice::audibleVolume(std::uint32_t voice) const {
    const Voice* v = find(voice);
    if (!v) return 0;
    // A voice at 0.5 on music at 0.8 under a master of 0.5 gives 0.2.
    return v->volume * buses_.of(v->bus);
}

}  // namespace engine
