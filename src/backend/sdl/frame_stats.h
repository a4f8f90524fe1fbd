#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace backend {

// Figures for the window benchmarks, written when BOSSBRAWL_FRAME_STATS
// names a file: the time from process start to each stage of the start-up
// and to the first presented frame, then each frame's render CPU time and
// whether it drew a rotated sprite; last, the textures' size at the end.
// Process start is BOSSBRAWL_LAUNCH_NS (CLOCK_REALTIME nanoseconds set by
// the launcher just before it starts the game) or else the kernel's record.
class FrameStats {
public:
    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    bool enabled() const { return out_ != nullptr; }
    // Thread CPU time in microseconds.
    static double cpuMicros();
    // "stage NAME MS": how long after process start a stage was done.
    void stage(const char* name);
    void firstFramePresented();
    void frame(double renderMicros, double presentMicros, bool rotated);
    // "texture_mb MB": what the window's textures hold.
    void textures(std::uint64_t bytes);

private:
    std::FILE* out_ = nullptr;
    bool firstDone_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace backend
