#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

// A mixer at another rate than the content's clips decodes each at a
// multiple of its size: a 22 kHz clip took twice its memory at 44.1 kHz.
TEST(SdlAudioDeviceRate, TheMixerRunsAtTheContentsRate) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << "the dummy audio driver opens";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    const std::string clip = std::string(BOSSBRAWL_SOURCE_CONTENT) + "/sounds/block.wav";
    ASSERT_TRUE(SDL_LoadWAV(clip.c_str(), &spec, &samples, &bytes)) << SDL_GetError();
    SDL_FreeWAV(samples);
    EXPECT_EQ(frequency, spec.freq);
}

}  // namespace
