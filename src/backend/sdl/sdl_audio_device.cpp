#include "backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/core/background_work.h"
#include "engine/core/log.h"

namespace backend {
namespace {
constexpr int kChannels = 32;
}  // namespace

SdlAudioDevice::SdlAudioDevice(MixerFormat asked) {
    // The game's IMA ADPCM clips are padded to whole blocks; their fact chunk
    // gives the true length, which a loop must keep to the sample.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(asked.frequency, asked.format ? asked.format : MIX_DEFAULT_FORMAT,
                      asked.channels, 512) != 0) {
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
    for (auto& [file, f] : decoding_)
        if (Mix_Chunk* c = f.get()) Mix_FreeChunk(c);
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [key, c] : pitchedChunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

void SdlAudioDevice::prepare(const engine::AudioClip& clip) {
    if (!open_ || clip.length < kPreparedSeconds || chunks_.count(clip.file) ||
        decoding_.count(clip.file))
        return;
    decoding_.emplace(clip.file, std::async(engine::kBackgroundLaunch, [file = clip.file] {
                          Mix_Chunk* c = Mix_LoadWAV(file.c_str());
                          // SDL keeps a thread's error text until told: this
                          // thread ends here.
                          if (engine::kBackgroundThreads) SDL_TLSCleanup();
                          return c;
                      }));
}

void SdlAudioDevice::collect(const std::string* file) {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        const bool wanted = file && it->first == *file;
        if (!wanted && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        if (Mix_Chunk* c = it->second.get()) chunks_[it->first] = c;
        it = decoding_.erase(it);
    }
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& file) {
    if (decoding_.count(file)) collect(&file);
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
    SDL_AudioSpec wavFormat;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &wavFormat, &samples, &bytes)) {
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
    // SDL resamples into whatever the mixer opened (mono, surround, float):
    // played at the mixer's rate, samples taken at `pitch` times it sound
    // that much higher and shorter.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_Chunk* made = nullptr;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        const int from = static_cast<int>(std::lround(frequency * (percent / 100.0)));
        SDL_AudioStream* stream =
            SDL_NewAudioStream(format, static_cast<Uint8>(channels), from, format,
                               static_cast<Uint8>(channels), frequency);
        // The stream keeps back the last stretch of a clip on a flush: feed it
        // some silence after the clip and take only the clip's new length.
        const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        const std::size_t frames = plain->alen / static_cast<Uint32>(frameBytes);
        const std::size_t wanted =
            static_cast<std::size_t>(static_cast<double>(frames) * 100.0 / percent) * frameBytes;
        const std::vector<Uint8> silence(static_cast<std::size_t>(frameBytes) * 4096, 0);
        std::vector<Uint8> samples;
        if (stream && SDL_AudioStreamPut(stream, plain->abuf, static_cast<int>(plain->alen)) == 0 &&
            SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            samples.resize(wanted);
            const int got = SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(wanted));
            samples.resize(static_cast<std::size_t>(std::max(got, 0)));
        }
        if (stream) SDL_FreeAudioStream(stream);
        auto* out = samples.empty() ? nullptr : static_cast<Uint8*>(SDL_malloc(samples.size()));
        if (out) {
            std::memcpy(out, samples.data(), samples.size());
            made = Mix_QuickLoad_RAW(out, static_cast<Uint32>(samples.size()));
            if (made)
                made->allocated = 1;  // Mix_FreeChunk frees the samples too
            else
                SDL_free(out);
        }
    }
    pitchedChunks_[key] = made;  // a failed resample plays the plain clip
    return made ? made : plain;
}

int SdlAudioDevice::channelOf(std::uint32_t voice) const {
    // Zero marks a free slot, so without this check a search for voice 0 would find an unused
    // channel.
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
    // The clock hands out the id whether or not the mixer can play the sound, so the caller sees
    // the same voice either way.
    std::uint32_t id = clock_.play(clip, volume, loop, bus, pitch);
    if (!open_ || id == 0) return id;
    if (Mix_Chunk* c = pitched(clip->file, engine::clampPitch(pitch))) {
        // Running out of channels is normal under load: that sound stays unheard.
        int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel >= 0 && channel < static_cast<int>(channelVoice_.size())) {
            // The mixer picks a channel it has finished with, which may still carry an old voice's
            // id; overwriting it cuts that voice's tie to the channel.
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
    // The slot keeps its id during the pause, which is how resume finds the channel again.
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::resume(std::uint32_t voice) {
    clock_.resume(voice);
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::setVolume(std::uint32_t voice, float volume) {
    clock_.setVolume(voice, volume);
    // applyVolume reads the volume back from the clock, so the clock has to be set first.
    if (int ch = channelOf(voice); ch >= 0) applyVolume(ch);
}

bool SdlAudioDevice::isPlaying(std::uint32_t voice) const {
    return clock_.isPlaying(voice);
}

void SdlAudioDevice::update(double unscaledDelta) {
    clock_.update(unscaledDelta);
    if (!open_) return;
    if (!decoding_.empty()) collect();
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

bool SdlAudioDevice::dropUnheld(const std::unordered_set<std::string>& heldFiles) {
    if (!open_) return false;
    std::unordered_set<const Mix_Chunk*> sounding;
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i)
        if (Mix_Playing(i) || Mix_Paused(i)) sounding.insert(Mix_GetChunk(i));
    bool dropped = false;
    auto dropFrom = [&](auto& chunks, auto fileOf) {
        for (auto it = chunks.begin(); it != chunks.end();) {
            Mix_Chunk* c = it->second;
            // A broken file stays known as broken.
            if (!c || heldFiles.count(fileOf(it->first)) || sounding.count(c)) {
                ++it;
                continue;
            }
            Mix_FreeChunk(c);
            it = chunks.erase(it);
            dropped = true;
        }
    };
    dropFrom(pitchedChunks_, [](const auto& key) -> const std::string& { return key.first; });
    dropFrom(chunks_, [](const std::string& file) -> const std::string& { return file; });
    return dropped;
}

void SdlAudioDevice::setBusVolumes(const engine::BusVolumes& volumes) {
    clock_.setBusVolumes(volumes);
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i)
        if (channelVoice_[i] != 0) applyVolume(i);
}

}  // namespace backend
