#include "engine/core/time.h"

namespace engine {

int Time::beginFrame(double unscaledDelta) {
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * scale_;
    unscaled_ += unscaledDelta;
    scaled_ += delta_;
    fixedAccumulator_ += delta_;
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= fixedStep_) {
        fixedAccumulator_ -= fixedStep_;
        ++steps;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    return steps;
}

}  // namespace engine
