#pragma once

#include <string>
#include <string_view>

namespace backend {

// Why SDL's current video driver gives the player nothing to see, or empty
// when it does. With no display SDL falls back to drivers that draw nowhere
// (offscreen, dummy, evdev), and the window would run unseen for ever;
// those are fine only when asked for by name (`asked`: SDL_VIDEODRIVER,
// null or empty when unset), as tests and CI do.
std::string noDisplayReason(std::string_view currentDriver, const char* asked);

}  // namespace backend
