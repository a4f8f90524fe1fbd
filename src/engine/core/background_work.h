#pragma once

#include <future>

namespace engine {

// How work handed off the main thread runs (a scene's parse, the start
// scene's load, sprite rasterising). The browser build has the page's one
// thread: threads there need shared memory, which a page gets only when
// served with cross-origin isolation headers that a plain static host (and
// the offline copy) does not send. There the work is deferred and done on
// the main thread when its result is asked for.
#ifdef __EMSCRIPTEN__
inline constexpr bool kBackgroundThreads = false;
#else
inline constexpr bool kBackgroundThreads = true;
#endif
inline constexpr std::launch kBackgroundLaunch =
    kBackgroundThreads ? std::launch::async : std::launch::deferred;

}  // namespace engine
