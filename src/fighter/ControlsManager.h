#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// Samples the player's input once per frame into five flags that the
// fighters read. It runs before every other per-frame hook, so readers see
// this frame's input.
class ControlsManager : public engine::Component {
    BB_COMPONENT(ControlsManager)
public:
    static ControlsManager* Instance(const engine::World& world);

    bool ControlsMobile = false;  // true: on-screen buttons; false: keyboard and gamepad
    bool Z = false;               // first punch went down this frame
    bool X = false;               // second punch went down this frame
    bool N = false;               // third punch went down this frame
    bool M = false;               // fourth punch went down this frame
    bool SpaceBar = false;        // block is held
    bool PunchHeld = false;       // any punch control is held (the might's hold-to-tap assist)
    // When set, the source follows the player: a tap on an on-screen button
    // switches to the buttons, a punch or block key back to the keyboard,
    // so one game plays by touch, mouse or keyboard without a setting. Both
    // sources are then read, so a switch drops nothing held or pressed.
    bool followLastInput = false;
    // Set by the match while the fight is paused: no fight input is taken,
    // the flags read false and readers keep their state until it ends.
    bool paused = false;

    int executionOrder() const override { return -100; }

    void Clear();

    // Whether the scene's sampler holds fight input back (the fight is paused).
    static bool Paused(const engine::World& world);

    // The scene's sampler for a reader; null, with one scene error on the
    // reader, when the scene has none.
    static ControlsManager* For(const engine::Component& reader);

protected:
    void onCreate() override;
    void onUpdate() override;
};
