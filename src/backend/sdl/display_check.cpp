/*
 * Explains a window nobody would see: a non-empty result means SDL chose a screenless driver by
 * itself.
 */
#include "backend/sdl/display_check.h"

namespace backend {

std::string noDisplayReason(std::string_view currentDriver, const char* asked) {
    // Any name asked for ends the check, even if SDL runs another driver.
    if (asked && *asked) return {};
    for (std::string_view nowhere : {"offscreen", "dummy", "evdev"})
        if (currentDriver == nowhere)
            return "no display to open a window on (SDL fell back to its \"" +
                   std::string(currentDriver) +
                   "\" video driver): set DISPLAY or WAYLAND_DISPLAY, run with --headless, or "
                   "name a video driver in SDL_VIDEODRIVER";
    return {};
}

}  // namespace backend
