#include "backend/web/page_rumble.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace backend {

void PageRumble::rumble(float low, float high, double seconds) {
    if (pads_) pads_->rumble(low, high, seconds);
    // A phone's motor has one strength: a weak pulse is a shorter one.
    const double strength = std::max(low, high);
    const int ms = static_cast<int>(std::lround(1000.0 * seconds * std::clamp(strength, 0.2, 1.0)));
    if (ms <= 0) return;
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        ms);
}

}  // namespace backend
