#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}
namespace engine::headless {
class Recorder;
}

namespace backend {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Writes a PNG of the window at this frame (or on F12 when unset).
    std::string screenshotFile;
    std::optional<std::uint64_t> screenshotAt;
    // Ends the run after this many frames (scripted runs under CI).
    std::optional<std::uint64_t> frames;
    // Gets every input change the window makes (--record); may be null.
    engine::headless::Recorder* recorder = nullptr;
    // Frame by frame unscaled times (a replay): used instead of the clock,
    // and the run lasts as many frames.
    std::vector<double> frameTimes;
};

// Opens the window and runs the world until the game or the player quits.
// The world must be started (scene loaded) already. Returns the exit status.
int runWindow(engine::World& world, const WindowConfig& config);

}  // namespace backend
