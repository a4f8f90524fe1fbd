/*
 * Runs a world without drawing, at fixed or replayed frame times. attach() gives the world an
 * EventPrinter and keeps a plain pointer to it; run() then steps the world, writes the dumps that
 * are due and reports a quit through that printer.
 */
#include "backend/headless/headless_backend.h"

#include "engine/core/world.h"

namespace backend {

void HeadlessBackend::attach(engine::World& world) {
    world.app().setUnattended(true);
    printer_ =
        &static_cast<EventPrinter&>(world.addSystem(std::make_unique<EventPrinter>(world, out_)));
}

int HeadlessBackend::run(engine::World& world) {
    auto finished = [&] {
        if (!config_.frameTimes.empty())
            return world.time().frameCount() >= config_.frameTimes.size();
        if (config_.frames) return world.time().frameCount() >= *config_.frames;
        // Whole frames: the last one may end up to one frame past the length.
        return world.time().unscaledTime() + engine::Time::kTimeEpsilon >= config_.seconds;
    };
    int status = 0;
    while (!finished()) {
        // The count before the step picks the time: the first step, at count 0, uses
        // frameTimes[0]. finished() keeps the index in range.
        world.step(config_.frameTimes.empty() ? config_.frameTime
                                              : config_.frameTimes[world.time().frameCount()]);
        if (!writeDueDump(world, config_.dumps)) status = 1;
        if (world.app().quitRequested()) {
            if (printer_) printer_->line("quit", "");
            break;
        }
    }
    std::fflush(out_);
    return status;
}

}  // namespace backend
