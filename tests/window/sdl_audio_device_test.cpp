#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "backend/sdl/sdl_audio_device.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace {

using SdlAudioDeviceTest = TempFolderTest;

std::shared_ptr<engine::AudioClip> clipOf(const std::string& file) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->file = file;
    clip->length = 1;
    return clip;
}

// A mixer that failed once (at start-up, through no fault of the file) kept
// that sound silent for the whole run; a broken file is still said once.
TEST_F(SdlAudioDeviceTest, OnlyABrokenFileStaysUnplayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << "the dummy audio driver opens";
    const std::string good = std::string(BOSSBRAWL_SOURCE_CONTENT) + "/sounds/block.wav";
    const std::string broken = write("broken.wav", "RIFF, but nothing after it").string();
    engine::LogCapture log;

    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    Mix_CloseAudio();  // the mixer cannot load anything for a moment
    device.play(clipOf(good), 1, false, engine::AudioBus::Effects, 1);
    ASSERT_EQ(Mix_OpenAudio(frequency, format, channels, 1024), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    device.play(clipOf(good), 1, false, engine::AudioBus::Effects, 1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the mixer's failure was kept as the file's";
    EXPECT_EQ(log.count("cannot play sound " + good), 1);

    device.play(clipOf(broken), 1, false, engine::AudioBus::Effects, 1);
    device.play(clipOf(broken), 1, false, engine::AudioBus::Effects, 1);
    EXPECT_EQ(log.count("cannot play sound " + broken + ":"), 1) << "said once, not every play";
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// One second of a 100 Hz tone, 16-bit mono at 22050 Hz, as a WAV file.
std::string toneWav() {
    constexpr std::uint32_t kRate = 22050, kFrames = kRate;
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string wav = "RIFF";
    le(wav, 36 + kFrames * 2, 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);  // PCM
    le(wav, 1, 2);  // mono
    le(wav, kRate, 4);
    le(wav, kRate * 2, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, kFrames * 2, 4);
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        const double v = 20000.0 * std::sin(2.0 * M_PI * 100.0 * i / kRate);
        le(wav, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(v))), 2);
    }
    return wav;
}

// What the mixer is playing on its one busy channel, as frames of the
// first channel's samples (-1..1).
std::vector<double> playingFirstChannel(Uint16 format, int channels) {
    std::vector<double> out;
    for (int ch = 0; ch < 32; ++ch) {
        const Mix_Chunk* c = Mix_Playing(ch) ? Mix_GetChunk(ch) : nullptr;
        if (!c) continue;
        const int sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
        const std::size_t frames = c->alen / (sampleBytes * channels);
        for (std::size_t i = 0; i < frames; ++i) {
            const Uint8* at = c->abuf + i * sampleBytes * channels;
            if (SDL_AUDIO_ISFLOAT(format)) {
                float f;
                std::memcpy(&f, at, sizeof f);
                out.push_back(f);
            } else {
                Sint16 v;
                std::memcpy(&v, at, sizeof v);
                out.push_back(v / 32768.0);
            }
        }
    }
    return out;
}

int zeroCrossings(const std::vector<double>& samples) {
    int n = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++n;
    return n;
}

// A pitched sound was resampled as 16-bit stereo whatever the mixer had
// open: on a surround or float mixer it came out the wrong length and as
// noise. Now it is the same tone, an octave lower and twice as long.
TEST_F(SdlAudioDeviceTest, APitchedSoundIsResampledInTheMixersOwnFormat) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string tone = write("tone.wav", toneWav()).string();
    struct Case {
        const char* what;
        backend::MixerFormat format;
    };
    const Case cases[] = {{"mono", {44100, AUDIO_S16SYS, 1}},
                          {"six channels", {44100, AUDIO_S16SYS, 6}},
                          {"32-bit float", {44100, AUDIO_F32SYS, 2}},
                          {"22050 Hz", {22050, AUDIO_S16SYS, 2}}};
    for (const Case& c : cases) {
        backend::SdlAudioDevice device(c.format);
        ASSERT_TRUE(device.open()) << c.what;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        ASSERT_EQ(frequency, c.format.frequency) << c.what;
        ASSERT_EQ(format, c.format.format) << c.what;
        ASSERT_EQ(channels, c.format.channels) << c.what;

        const std::uint32_t plainVoice =
            device.play(clipOf(tone), 1, false, engine::AudioBus::Effects, 1);
        const std::vector<double> plain = playingFirstChannel(format, channels);
        device.stop(plainVoice);
        device.play(clipOf(tone), 1, false, engine::AudioBus::Effects, 0.5f);
        EXPECT_EQ(Mix_Playing(-1), 1) << c.what << ": the pitched sound plays";
        const std::vector<double> low = playingFirstChannel(format, channels);

        ASSERT_GT(plain.size(), 1000u) << c.what;
        EXPECT_NEAR(static_cast<double>(low.size()) / plain.size(), 2.0, 0.02)
            << c.what << ": an octave down lasts twice as long";
        // 100 cycles either way: the same tone, only slower, not noise.
        EXPECT_NEAR(zeroCrossings(plain), 200, 4) << c.what;
        EXPECT_NEAR(zeroCrossings(low), 200, 4) << c.what;
        double peak = 0;
        for (double v : low) peak = std::max(peak, std::abs(v));
        EXPECT_NEAR(peak, 20000.0 / 32768.0, 0.05) << c.what << ": as loud as the plain sound";
    }
}

// A mixer at another rate than the content's clips decodes each at a
// multiple of its size: a 22 kHz clip took twice its memory at 44.1 kHz.
TEST(SdlAudioDeviceRate, TheMixerRunsAtTheContentsRate) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << "the dummy audio driver opens";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    SDL_AudioSpec clipFormat;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    const std::string clip = std::string(BOSSBRAWL_SOURCE_CONTENT) + "/sounds/block.wav";
    ASSERT_TRUE(SDL_LoadWAV(clip.c_str(), &clipFormat, &samples, &bytes)) << SDL_GetError();
    SDL_FreeWAV(samples);
    EXPECT_EQ(frequency, clipFormat.freq);
}

}  // namespace

// A scene's decoded music stayed in the device for the whole run after the
// scene had gone; what plays or is held stays, the rest is freed and comes
// back when played again.
TEST_F(SdlAudioDeviceTest, UnheldClipsAreFreedOnceSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << "the dummy audio driver opens";
    const std::string file = std::string(BOSSBRAWL_SOURCE_CONTENT) + "/sounds/block.wav";
    const auto clip = clipOf(file);
    const std::uint32_t plain = device.play(clip, 1, true, engine::AudioBus::Effects, 1);
    const std::uint32_t higher = device.play(clip, 1, true, engine::AudioBus::Effects, 1.5f);
    EXPECT_FALSE(device.dropUnheld({})) << "both still sound";
    EXPECT_EQ(Mix_Playing(-1), 2);
    device.stop(plain);
    EXPECT_TRUE(device.dropUnheld({})) << "the plain samples go, the higher copy sounds on";
    EXPECT_EQ(Mix_Playing(-1), 1);
    device.stop(higher);
    EXPECT_FALSE(device.dropUnheld({file})) << "a held clip stays decoded";
    EXPECT_TRUE(device.dropUnheld({}));
    EXPECT_FALSE(device.dropUnheld({})) << "nothing left to free";
    device.play(clip, 1, false, engine::AudioBus::Effects, 1.5f);
    EXPECT_EQ(Mix_Playing(-1), 1) << "decoded again when played again";
}

// Music is decoded ahead, off the main thread, and plays from it; a short
// sound waits for its first play; a broken file is still said once.
TEST_F(SdlAudioDeviceTest, LongClipsAreDecodedAhead) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << "the dummy audio driver opens";
    const auto music = clipOf(std::string(BOSSBRAWL_SOURCE_CONTENT) + "/sounds/music_menu.wav");
    music->length = 60;
    const auto hit = clipOf(std::string(BOSSBRAWL_SOURCE_CONTENT) + "/sounds/block.wav");
    const auto broken = clipOf(write("broken.wav", "RIFF, but nothing after it").string());
    broken->length = 60;
    engine::LogCapture log;

    device.prepare(*hit);
    EXPECT_FALSE(device.dropUnheld({})) << "a short sound is not decoded ahead";
    device.prepare(*music);
    device.prepare(*broken);
    device.update(0);
    device.play(music, 1, true, engine::AudioBus::Music, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    device.play(broken, 1, false, engine::AudioBus::Music, 1);
    device.play(broken, 1, false, engine::AudioBus::Music, 1);
    EXPECT_EQ(log.count("cannot play sound " + broken->file + ":"), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    device.prepare(*music);  // decoded already: a second prepare is nothing
    device.prepare(*broken);
}
