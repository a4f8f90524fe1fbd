/*
 * Clamps each gamepad pulse, keeps the latest ones and passes them to the device, if any.
 */
#include "engine/core/rumble.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {

float strength(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as none
}

}  // namespace

void RumbleSystem::rumble(float lowFrequency, float highFrequency, double seconds) {
    const float low = strength(lowFrequency), high = strength(highFrequency);
    // Written as a negation so a NaN length is dropped too.
    if ((low == 0 && high == 0) || !(seconds > 0)) return;
    // The oldest goes, staying within the reserved room.
    if (pulses_.size() == kKept) pulses_.erase(pulses_.begin());
    pulses_.push_back({low, high, seconds, world_.time().frameCount()});
    ++count_;
    if (device_) device_->rumble(low, high, seconds);
}

}  // namespace engine
