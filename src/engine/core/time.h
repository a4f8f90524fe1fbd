#pragma once

#include <cstdint>

namespace engine {

// Clocks of the frame. Kept in double so that many small frames add up to a
// wait without drift; compare clock values with kTimeEpsilon.
class Time {
public:
    static constexpr double kTimeEpsilon = 1e-6;
    // The longest frame a run may be asked to step (--dt, recordings), in seconds.
    static constexpr double kMaxFrameTime = 1.0;
    // Fixed steps run in one frame at most; a frame that would need more
    // (a huge time scale or frame time) drops the rest of its time, so no
    // input can stall the loop.
    static constexpr int kMaxFixedStepsPerFrame = 1000;

    // Scaled seconds of the current frame (unscaled × time scale).
    float deltaTime() const { return static_cast<float>(delta_); }
    double deltaTimeD() const { return delta_; }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double unscaledDeltaTimeD() const { return unscaledDelta_; }
    // Seconds of scaled and unscaled time since the world started.
    double time() const { return scaled_; }
    double unscaledTime() const { return unscaled_; }
    // The fixed physics step in seconds (default 1/60).
    float fixedDeltaTime() const { return static_cast<float>(fixedStep_); }
    double fixedDeltaTimeD() const { return fixedStep_; }
    void setFixedDeltaTime(double step) { fixedStep_ = step > 0 ? step : fixedStep_; }
    // Shared by the whole game; 0 freezes scaled time, fixed steps and waits.
    float timeScale() const { return static_cast<float>(scale_); }
    void setTimeScale(double scale) { scale_ = scale < 0 ? 0 : scale; }
    // Frames started since the world began; the first frame is 1.
    std::uint64_t frameCount() const { return frame_; }

    // Called by the world at the start of a frame; returns the number of whole
    // fixed steps due this frame (at most kMaxFixedStepsPerFrame; the first
    // frame that drops time says so in the log).
    int beginFrame(double unscaledDelta);

private:
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double scaled_ = 0;
    double unscaled_ = 0;
    double fixedStep_ = 1.0 / 60.0;
    double fixedAccumulator_ = 0;
    double scale_ = 1;
    std::uint64_t frame_ = 0;
    bool droppedTimeLogged_ = false;
};

}  // namespace engine
