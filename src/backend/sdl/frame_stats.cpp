/*
 * Writes benchmark figures as text lines to the file the environment names. When it names none, or
 * the file cannot be opened, out_ stays null and the methods that write do nothing. Times since
 * process start are differences of CLOCK_REALTIME, so setting the system clock in between shifts
 * them; the static methods read monotonic and CPU clocks, useful only as differences. textures()
 * reports the peak gathered by noteTextures(), so it belongs after the last frame.
 */
#include "backend/sdl/frame_stats.h"

#include <time.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace backend {
namespace {

double realtimeMillis() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Process start in CLOCK_REALTIME milliseconds: the launcher's stamp, or the
// start time in /proc (clock ticks after boot; coarse).
double processStartMillis() {
    if (const char* launch = std::getenv("BOSSBRAWL_LAUNCH_NS"))
        return std::strtod(launch, nullptr) / 1e6;
#ifdef _WIN32
    return realtimeMillis();  // no /proc: the start-up figures count from here
#else
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The program's name stands in parentheses and may itself hold spaces or ')', so fields are
    // counted from the last one.
    auto close = text.rfind(')');
    if (close == std::string::npos) return realtimeMillis();
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The text after ") " begins at field 3, so the loop leaves field 22, the start time in ticks,
    // in `field`.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    double ticks = std::strtod(field.c_str(), nullptr);
    timespec boot{}, now{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    clock_gettime(CLOCK_REALTIME, &now);
    // Wall time now less time since boot is the wall time of boot.
    double bootAt = (static_cast<double>(now.tv_sec) - static_cast<double>(boot.tv_sec)) * 1e3 +
                    (static_cast<double>(now.tv_nsec) - static_cast<double>(boot.tv_nsec)) / 1e6;
    // At 100 ticks a second, 250 ticks are 2500 ms after boot.
    return bootAt + ticks * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
#endif
}

}  // namespace

FrameStats::FrameStats() {
    if (const char* file = std::getenv("BOSSBRAWL_FRAME_STATS")) out_ = std::fopen(file, "w");
}

FrameStats::~FrameStats() {
    if (out_) std::fclose(out_);
}

double FrameStats::cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double FrameStats::processCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double FrameStats::wallMicros() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void FrameStats::stage(const char* name) {
    if (out_) std::fprintf(out_, "stage %s %.3f\n", name, realtimeMillis() - processStartMillis());
}

void FrameStats::firstFramePresented() {
    // Only the first call writes; later ones return here.
    if (!out_ || firstDone_) return;
    firstDone_ = true;
    std::fprintf(out_, "first_frame_ms %.3f\n", realtimeMillis() - processStartMillis());
}

void FrameStats::frame(const Frame& f) {
    if (!out_) return;
    std::fprintf(out_,
                 "frame %llu wall_us %.1f cpu_us %.1f render_us %.1f present_us %.1f rotated %d\n",
                 static_cast<unsigned long long>(++frames_), f.wallMicros, f.processCpuMicros,
                 f.renderMicros, f.presentMicros, f.rotated ? 1 : 0);
}

void FrameStats::output(int width, int height) {
    if (out_) std::fprintf(out_, "output_px %d %d\n", width, height);
}

void FrameStats::textures(std::uint64_t endBytes) {
    if (!out_) return;
    // Counts the final figure too, so the peak is never below it.
    noteTextures(endBytes);
    constexpr double kMiB = 1 << 20;
    std::fprintf(out_, "texture_mb %.1f\ntexture_end_mb %.1f\n",
                 static_cast<double>(textureBytesPeak_) / kMiB,
                 static_cast<double>(endBytes) / kMiB);
}

}  // namespace backend
