/*
 * Advances the frame's clocks and turns scaled time into whole fixed steps, carrying the remainder
 * to the next frame.
 */
#include "engine/core/time.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

int Time::beginFrame(double unscaledDelta) {
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    unscaled_ += unscaledDelta;
    scaled_ += delta_;
    fixedAccumulator_ += delta_;
    int steps = 0;
    // The epsilon grants a step that rounding left a hair short: 0.0333333 still gives two steps
    // of 1/60.
    while (fixedAccumulator_ + kTimeEpsilon >= fixedStep_) {
        if (steps == kMaxFixedStepsPerFrame) {
            if (!droppedTimeLogged_)
                Log::info("frame " + std::to_string(frame_) + " needed more than " +
                          std::to_string(kMaxFixedStepsPerFrame) +
                          " fixed steps; the rest of its time is dropped (said once)");
            droppedTimeLogged_ = true;
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= fixedStep_;
        ++steps;
    }
    // A step granted early by the epsilon can leave the accumulator slightly negative.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    return steps;
}

}  // namespace engine
