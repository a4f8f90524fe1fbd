#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
    // A spoken line's words and who says them, from a sidecar next to the
    // WAV named after it plus ".json" ("sounds/voice_x.wav.json"):
    //   {"speaker": "GRUMBOLT", "caption": "Eat this!"}
    // Both empty for a clip without one.
    std::string speaker = {};
    std::string caption = {};
};

// Reads a WAV file's RIFF header: sample rate, channels and length. The
// samples are left for the sound backend. False with `error` naming the file
// when it is missing, not a WAV file or broken.
bool readWavFile(const std::filesystem::path& path, AudioClip& clip, std::string& error);

// readWavFile, then the caption sidecar when there is one. A sidecar that is
// broken, not an object or holds other keys or types fails the clip.
bool readSoundFile(const std::filesystem::path& path, AudioClip& clip, std::string& error);

// Voice clips ("voice_*.wav") are spoken lines and must carry a caption.
bool isVoiceClipName(std::string_view fileName);

// Every voice clip under `contentRoot` without a speaker and caption, and
// every broken sidecar: one message each, naming the file.
std::vector<std::string> checkVoiceCaptions(const std::filesystem::path& contentRoot);

// Lets AssetStore load AudioClip assets from WAV files (and their captions).
void registerAudioClipLoader();

}  // namespace engine
