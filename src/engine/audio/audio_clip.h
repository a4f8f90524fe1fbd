#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A sound asset ("sounds/hit_1.wav"). `length` in seconds is known without a
// sound device, so "is playing" is right headless.
struct AudioClip {
    std::string file;  // resolved path on disk
    double length = 0;
    int sampleRate = 0;
    int channels = 0;
    // A spoken line (its file's name begins "voice_"): the voices bus's.
    bool spoken = false;
};

// Reads a WAV file's RIFF header: sample rate, channels and length. The
// samples are left for the sound backend. False with `error` naming the file
// when it is missing, not a WAV file or broken.
bool readWavFile(const std::filesystem::path& path, AudioClip& clip, std::string& error);

// Lets AssetStore load AudioClip assets from WAV files.
void registerAudioClipLoader();

}  // namespace engine
