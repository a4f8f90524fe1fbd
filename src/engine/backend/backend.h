#pragma once

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/frame_system.h"
#include "engine/core/rumble.h"
#include "engine/render/renderer.h"

namespace engine {

class World;

// Everything a backend provides around a world. The headless backend
// (backend/headless) is the plainest example: a renderer that draws nothing,
// a silent device that only keeps time, events printed as lines and a fixed
// frame time.
//
// - Drawing: a Renderer on RenderSystem; it gets each frame's finished
//   DrawList in the Render phase.
// - Sound: an AudioDevice on AudioSystem.
// - Gamepad rumble: a RumbleDevice on RumbleSystem (headless: none; the
//   system keeps every pulse asked for, so tests see them).
// - Input delivery: a FrameSystem whose Input phase hands the frame's input
//   to the world (keys on Input, pointers on UIPointerRouter, focus on
//   Application). Scripted input, recording and replay (backend/shared) are
//   the same for every backend.
// - Application hooks: opening an address (Application::setUrlOpener),
//   whether the screen may sleep (Application::sleepTimeout), focus, quit.
// - The frame loop: World::step with the unscaled frame time (seconds, above
//   0, bounded) until Application::quitRequested() or the run's end, then what
//   the backend does with a finished frame (present it, write its dumps).
class Backend {
public:
    virtual ~Backend() = default;
    // Before the start scene loads: hooks that must see the loading (the
    // address opener, event lines).
    virtual void attach(World& world) = 0;
    // While the start scene loads on another thread: opens, on this one,
    // what takes long and needs no world (the window's video system), so
    // that run() finds it open. Touches nothing the loading does.
    virtual void open() {}
    // On the loading thread, as soon as the start scene is loaded: work that
    // can begin before run() (the window's sprites start rasterising).
    virtual void loaded(World& world) {}
    // After the start scene loaded: installs drawing, sound and input
    // delivery, runs the frame loop and takes them back before returning.
    // Returns the exit status.
    virtual int run(World& world) = 0;
};

}  // namespace engine
