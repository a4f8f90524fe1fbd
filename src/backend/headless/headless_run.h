#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/input_script.h"

namespace engine {
class World;
}

namespace engine::headless {

// How long and how a headless run goes. No window, no sound device, a fixed
// unscaled frame time, as fast as the machine allows.
struct RunConfig {
    double frameTime = 1.0 / 60.0;
    std::optional<std::uint64_t> frames;  // else `seconds` of unscaled time
    double seconds = 60.0;
    std::string dumpFile;               // empty: no dump
    std::vector<std::uint64_t> dumpAt;  // frames that also write a dump
    // Frame by frame unscaled times (a replay); when set, the run lasts as
    // many frames and `frameTime` is not used.
    std::vector<double> frameTimes;
};

// "dump.json" at frame 120 -> "dump.120.json".
std::string dumpFileAt(const std::string& dumpFile, std::uint64_t frame);

// Writes the world's dump; false with `error` set when the file cannot be written.
bool writeDump(World& world, const std::string& file, std::string& error);

// Sends the world's events to `out`, one line each, from construction on:
//   [FRAME] scene: NAME    [FRAME] log: TEXT    [FRAME] error: TEXT
//   [FRAME] url: ADDRESS   [FRAME] quit
// FRAME is the world's frame count (0 before the first frame). The debug log
// stops going to stderr meanwhile.
class EventPrinter : public FrameSystem {
public:
    EventPrinter(World& world, std::FILE* out);
    ~EventPrinter() override;
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    void line(std::string_view kind, std::string_view text);
    void onSceneActivated(Scene& scene) override;

private:
    World& world_;
    std::FILE* out_;
    int sink_;
};

// Steps the world until the run's length or a quit request; writes the
// dumps. Returns the exit status (0, or 1 when a dump cannot be written).
int run(World& world, const RunConfig& config, EventPrinter& printer);

}  // namespace engine::headless
