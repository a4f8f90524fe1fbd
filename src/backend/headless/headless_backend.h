#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backend/shared/event_printer.h"
#include "backend/shared/dump_file.h"
#include "engine/backend/backend.h"

namespace engine {
class World;
}

namespace backend {

// How long and how a headless run goes. No window, no sound device, a fixed
// unscaled frame time, as fast as the machine allows.
struct RunConfig {
    double frameTime = 1.0 / 60.0;
    std::optional<std::uint64_t> frames;  // else `seconds` of unscaled time
    double seconds = 60.0;
    DumpSchedule dumps;  // written during the run
    // Frame by frame unscaled times (a replay); when set, the run lasts as
    // many frames and `frameTime` is not used.
    std::vector<double> frameTimes;
};

// The plainest backend: draws nothing (the render system's headless
// renderer), a silent sound device that keeps time, events printed as lines,
// the fixed frame time of its configuration.
class HeadlessBackend : public engine::Backend {
public:
    HeadlessBackend(RunConfig config, std::FILE* out) : config_(std::move(config)), out_(out) {}

    // Starts printing events (the load's own lines included).
    void attach(engine::World& world) override;
    // Steps the world until the run's length or a quit request, writing the
    // dumps asked for at frames. Returns 0, or 1 when a dump cannot be written.
    int run(engine::World& world) override;

private:
    RunConfig config_;
    std::FILE* out_;
    EventPrinter* printer_ = nullptr;
};

}  // namespace backend
