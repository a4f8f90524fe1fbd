#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/frame_system.h"

namespace engine {

// A hit-stop: for a moment after a blow lands, what is seen holds still
// while the game runs on. Scene use: a HitStop on any object, its "Play"
// bound to the blow's event; Animators and ParticleEffects whose `hitStop`
// is set hold their pose and particles while it lasts:
//
//   {"type": "HitStop", "fields": {"duration": 0.067}}
//   {"type": "Animator", "fields": {"controller": "...", "hitStop": true}}
//
// Only presentation holds: routines, state timers, movement and sound go on,
// so a fight ends the same with or without hit-stops. The hold counts
// scaled time, frame by frame, so a replay holds the same frames and a pause
// holds the hold too.
class HitStopClock : public FrameSystem {
public:
    explicit HitStopClock(World&) {}
    // The longer of the running hold and a new one of `seconds`.
    void hold(float seconds);
    // True from the frame that asked until the hold's time has passed.
    bool holding() const;
    // Counts down after the frame has been drawn; a new scene starts unheld.
    void runPhase(FramePhase phase, World& world) override;
    void onSceneUnloading(Scene&) override { remaining_ = 0; }

private:
    double remaining_ = 0;  // seconds of scaled time
};

// True while the world's hit-stop holds (false in a world that has none).
bool hitStopHolding(const World& world);

class HitStop : public Component {
    BB_COMPONENT(HitStop)
public:
    float duration = 0.067f;  // seconds of scaled time (4 frames at 60 per second)
    void play();

protected:
    void onCreate() override;
};

}  // namespace engine
