/*
 * Keeps one countdown per world, which HitStop components start and hitStopHolding reads.
 */
#include "engine/render/hit_stop.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

void HitStopClock::hold(float seconds) {
    // Holds overlap instead of adding: 0.067 asked with 0.1 left keeps 0.1. Zero and negative
    // times change nothing.
    if (seconds > 0) remaining_ = std::max(remaining_, static_cast<double>(seconds));
}

bool HitStopClock::holding() const {
    return remaining_ > Time::kTimeEpsilon;
}

void HitStopClock::runPhase(FramePhase phase, World& world) {
    // Counting down only at the end of the frame lets the asking frame count as held, even for a
    // hold shorter than that frame.
    if (phase == FramePhase::EndOfFrame && remaining_ > 0)
        remaining_ = std::max(0.0, remaining_ - world.time().deltaTime());
}

bool hitStopHolding(const World& world) {
    const HitStopClock* clock = world.findSystem<HitStopClock>();
    return clock && clock->holding();
}

void HitStop::describe(TypeBuilder<HitStop>& t) {
    t.section("FEEL").field("duration", &HitStop::duration).unit("s");
    t.operation("Play", &HitStop::play);
}

void HitStop::onCreate() {
    if (World* w = object().world()) w->system<HitStopClock>();
}

void HitStop::play() {
    if (World* w = object().world(); w && isActiveAndEnabled())
        w->system<HitStopClock>().hold(duration);
}

}  // namespace engine
