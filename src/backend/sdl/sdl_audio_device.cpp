#include "backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace backend {
namespace {
constexpr int kChannels = 32;
// The content's clips are 22050 Hz: a mixer at their rate keeps each decoded
// clip at its own length instead of doubling it (a 44.1 kHz mixer did).
constexpr int kMixerRateHz = 22050;
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kMixerRateHz, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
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
    for (auto& [key, c] : pitchedChunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (c) {
        chunks_[file] = c;
        return c;
    }
    const std::string why = Mix_GetError();
    if (!reported_.insert(file).second) return nullptr;  // said once per file
    // A file SDL reads whole itself is fine: the mixer failed (its set-up,
    // memory), so the sound is tried again when it next plays.
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes)) {
        SDL_FreeWAV(samples);
        engine::Log::error("cannot play sound " + file + " this time: " + why);
        return nullptr;
    }
    engine::Log::error("cannot play sound " + file + ": " + why);
    chunks_[file] = nullptr;  // a broken file stays unplayed
    return nullptr;
}

Mix_Chunk* SdlAudioDevice::pitched(const std::string& file, float pitch) {
    Mix_Chunk* plain = chunk(file);
    const int percent = static_cast<int>(std::lround(pitch * 100.0f));
    if (!plain || percent == 100) return plain;
    const auto key = std::make_pair(file, percent);
    if (auto it = pitchedChunks_.find(key); it != pitchedChunks_.end())
        return it->second ? it->second : plain;
    // The mixer holds 16-bit stereo frames (opened so above): resample them
    // linearly at the new rate.
    const auto* in = reinterpret_cast<const Sint16*>(plain->abuf);
    const std::size_t inFrames = plain->alen / (2 * sizeof(Sint16));
    const double rate = percent / 100.0;
    const std::size_t outFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(inFrames / rate));
    const Uint32 bytes = static_cast<Uint32>(outFrames * 2 * sizeof(Sint16));
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    Mix_Chunk* made = nullptr;
    if (out && inFrames > 0) {
        for (std::size_t i = 0; i < outFrames; ++i) {
            const double at = i * rate;
            const std::size_t a = std::min(static_cast<std::size_t>(at), inFrames - 1);
            const std::size_t b = std::min(a + 1, inFrames - 1);
            const double t = at - static_cast<double>(a);
            for (int ch = 0; ch < 2; ++ch)
                out[2 * i + ch] =
                    static_cast<Sint16>(in[2 * a + ch] * (1 - t) + in[2 * b + ch] * t);
        }
        made = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), bytes);
        if (made) made->allocated = 1;  // Mix_FreeChunk frees the samples too
    }
    if (!made) SDL_free(out);
    pitchedChunks_[key] = made;  // a failed resample plays the plain clip
    return made ? made : plain;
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
                                   float volume, bool loop, engine::AudioBus bus, float pitch) {
    std::uint32_t id = clock_.play(clip, volume, loop, bus, pitch);
    if (!open_ || id == 0) return id;
    if (Mix_Chunk* c = pitched(clip->file, engine::clampPitch(pitch))) {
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

void SdlAudioDevice::setBusVolumes(const engine::BusVolumes& volumes) {
    clock_.setBusVolumes(volumes);
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i)
        if (channelVoice_[i] != 0) applyVolume(i);
}

}  // namespace backend
