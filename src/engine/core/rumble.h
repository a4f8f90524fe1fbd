#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class World;

// What a backend provides for gamepad rumble (the window: SDL's rumble on
// every open pad). Motor strengths 0..1; a new pulse replaces the one running.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    virtual void rumble(float lowFrequency, float highFrequency, double seconds) = 0;
};

// The rumble service (world.system<RumbleSystem>()): passes each pulse to
// the backend's device, if there is one, and keeps the last ones asked for
// with their frame, so headless runs and tests can see them.
class RumbleSystem : public FrameSystem {
public:
    struct Pulse {
        float low = 0;
        float high = 0;
        double seconds = 0;
        std::uint64_t frame = 0;
    };
    static constexpr std::size_t kKept = 32;

    // The kept pulses have their room from the start: a hit allocates nothing.
    explicit RumbleSystem(World& world) : world_(world) { pulses_.reserve(kKept); }
    // Null: none (headless), pulses are only kept.
    void setDevice(std::unique_ptr<RumbleDevice> device) { device_ = std::move(device); }

    // Strengths are clamped to 0..1; a pulse of no strength or no length is none.
    void rumble(float lowFrequency, float highFrequency, double seconds);
    // The last kKept pulses, oldest first, and how many there were in all.
    const std::vector<Pulse>& pulses() const { return pulses_; }
    std::uint64_t count() const { return count_; }

private:
    World& world_;
    std::unique_ptr<RumbleDevice> device_;
    std::vector<Pulse> pulses_;
    std::uint64_t count_ = 0;
};

}  // namespace engine
