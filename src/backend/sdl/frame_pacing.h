#pragma once

namespace backend {

// The least length of one window frame, in seconds, in every scene however
// the game was started: the game's own frame rate when it sets one
// (`targetFps` above 0), else the display's refresh (`refreshHz`, 60 when
// the display does not say). With vsync the display holds that pace, and the
// cap sits a tenth faster, so it takes over only where vsync does not hold
// (a driver that ignores it) and never makes a frame miss its refresh.
double frameBudget(int targetFps, int refreshHz, bool vsync);

}  // namespace backend
