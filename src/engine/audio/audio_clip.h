#pragma once

#include <string>

namespace engine {

// A sound asset ("sounds/hit_1.wav"). `length` in seconds is known without a
// sound device, so "is playing" is right headless.
struct AudioClip {
    std::string file;  // resolved path on disk
    double length = 0;
    int sampleRate = 0;
    int channels = 0;
};

}  // namespace engine
