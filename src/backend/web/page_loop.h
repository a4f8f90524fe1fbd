#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace backend {

// The browser's frame loop: `frame` runs once per animation frame (the
// browser paces it; none while the tab is hidden) until it returns false,
// then `done` runs. Never returns to its caller, whose locals stay in place
// for the frames (the page lives on after main).
[[noreturn]] void runPageLoop(std::function<bool()> frame, std::function<void()> done);

// Tells the page the run is over at `frame`: a line "[FRAME] ended: STATUS",
// and the final dump (when `dumpFile` names one) as one line "[FRAME] dump:
// JSON" (its line breaks made spaces), which the browser suite compares with
// the desktop's.
void tellPageEnded(std::uint64_t frame, int status, const std::string& dumpFile);

}  // namespace backend
