#pragma once

#include <memory>

#include "engine/core/rumble.h"

namespace backend {

// The game's rumble in the browser: on the pads, and as the phone's
// vibration where the browser has it (navigator.vibrate).
class PageRumble : public engine::RumbleDevice {
public:
    explicit PageRumble(std::unique_ptr<engine::RumbleDevice> pads) : pads_(std::move(pads)) {}
    void rumble(float low, float high, double seconds) override;

private:
    std::unique_ptr<engine::RumbleDevice> pads_;
};

}  // namespace backend
