#pragma once

namespace engine {

class World;
class Scene;

// Points of the frame at which engine services run, in frame order:
// Input (backend delivers input), SceneActivation (a finished background load
// becomes active), fixed steps and updates and routines (the world's own),
// Animation (controllers advance and fire clip events), Effects (camera
// shake, particles, sound bookkeeping), EndOfFrame (after deferred
// destruction: a requested scene change), Render.
enum class FramePhase { Input, SceneActivation, Animation, Effects, EndOfFrame, Render };

// An engine service that runs at fixed points of the frame. Systems run in
// the order they were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void runPhase(FramePhase phase, World& world) {}
    // Just before the scene's objects are destroyed.
    virtual void onSceneUnloading(Scene& scene) {}
    virtual void onSceneActivated(Scene& scene) {}
};

}  // namespace engine
