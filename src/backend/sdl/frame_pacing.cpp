/*
 * Turns a frame rate into the shortest frame time.
 */
#include "backend/sdl/frame_pacing.h"

namespace backend {
namespace {
constexpr int kUnknownRefresh = 60;  // Hz
constexpr double kVsyncHeadroom = 1.1;
}  // namespace

double frameBudget(int targetFps, int refreshHz, bool vsync) {
    if (targetFps > 0) return 1.0 / targetFps;
    const double hz = refreshHz > 0 ? refreshHz : kUnknownRefresh;
    // 60 Hz with vsync gives 1/66 s: 15.2 ms, under 16.7.
    return 1.0 / (vsync ? hz * kVsyncHeadroom : hz);
}

}  // namespace backend
