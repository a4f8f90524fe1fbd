#include "backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/log.h"

namespace backend {
namespace {
constexpr int kChannels = 32;
}

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::info(std::string("no sound device (") + SDL_GetError() +
                          "): the game runs silent");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) engine::Log::error("cannot play sound " + file + ": " + Mix_GetError());
    chunks_[file] = c;  // a broken file is reported once
    return c;
}

int SdlAudioDevice::channelOf(std::uint32_t voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i)
        if (channelVoice_[i] == voice) return i;
    return -1;
}

void SdlAudioDevice::applyVolume(int channel) {
    // The clock applies the bus volumes the same way for both devices.
    float v = clock_.audibleVolume(channelVoice_[channel]);
    Mix_Volume(channel, static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

std::uint32_t SdlAudioDevice::play(const std::shared_ptr<const engine::AudioClip>& clip,
                                   float volume, bool loop, bool music) {
    std::uint32_t id = clock_.play(clip, volume, loop, music);
    if (!open_ || id == 0) return id;
    if (Mix_Chunk* c = chunk(clip->file)) {
        // Running out of channels is normal under load: that sound stays unheard.
        int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel >= 0 && channel < static_cast<int>(channelVoice_.size())) {
            channelVoice_[channel] = id;
            applyVolume(channel);
        }
    }
    return id;
}

void SdlAudioDevice::stop(std::uint32_t voice) {
    clock_.stop(voice);
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[ch] = 0;
    }
}

void SdlAudioDevice::pause(std::uint32_t voice) {
    clock_.pause(voice);
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::resume(std::uint32_t voice) {
    clock_.resume(voice);
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::setVolume(std::uint32_t voice, float volume) {
    clock_.setVolume(voice, volume);
    if (int ch = channelOf(voice); ch >= 0) applyVolume(ch);
}

bool SdlAudioDevice::isPlaying(std::uint32_t voice) const {
    return clock_.isPlaying(voice);
}

void SdlAudioDevice::update(double unscaledDelta) {
    clock_.update(unscaledDelta);
    if (!open_) return;
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i) {
        std::uint32_t id = channelVoice_[i];
        if (id == 0) continue;
        if (!clock_.find(id)) {
            // The clock says it ended: make the mixer agree.
            Mix_HaltChannel(i);
            channelVoice_[i] = 0;
        } else if (!Mix_Playing(i) && !Mix_Paused(i)) {
            channelVoice_[i] = 0;
        }
    }
}

void SdlAudioDevice::setBusVolumes(float master, float music, float effects) {
    clock_.setBusVolumes(master, music, effects);
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i)
        if (channelVoice_[i] != 0) applyVolume(i);
}

}  // namespace backend
