#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace backend {

// Figures for the window benchmarks, written when BOSSBRAWL_FRAME_STATS
// names a file: the time from process start to each stage of the start-up
// and to the first presented frame, then each frame: its whole time (input,
// update, draw list, render and present, the pacing wait left out), the
// process's CPU across all threads since the frame before (so work moved to
// other threads still counts), the drawing thread's render and present CPU,
// and whether it drew a rotated sprite; last, the most the textures held at
// once and what they held at the end.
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
    // CPU time of every thread of the process, in microseconds.
    static double processCpuMicros();
    // Monotonic wall time in microseconds.
    static double wallMicros();
    // "stage NAME MS": how long after process start a stage was done.
    void stage(const char* name);
    void firstFramePresented();
    // One frame's figures, all in microseconds.
    struct Frame {
        double wallMicros = 0;        // the whole frame, start of input to end of present
        double processCpuMicros = 0;  // all threads, since the previous frame
        double renderMicros = 0;      // the drawing thread's CPU in the renderer
        double presentMicros = 0;     // the drawing thread's CPU in present
        bool rotated = false;
    };
    void frame(const Frame& f);
    // "output_px W H": the window's size in pixels, as drawn.
    void output(int width, int height);
    // What the window's textures hold after a frame, in bytes.
    void noteTextures(std::uint64_t bytes) {
        textureBytesPeak_ = std::max(textureBytesPeak_, bytes);
    }
    // "texture_mb MB": the most they held at once (`endBytes` included);
    // "texture_end_mb MB": `endBytes`.
    void textures(std::uint64_t endBytes);

private:
    std::FILE* out_ = nullptr;
    bool firstDone_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t textureBytesPeak_ = 0;
};

}  // namespace backend
