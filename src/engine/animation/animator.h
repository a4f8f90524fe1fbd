#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/describe.h"
#include "engine/animation/animator_controller.h"

namespace engine {

// The fixed 32-bit hash of a state's full name ("Arms.Punch_Left") or of a
// parameter name, as an int. Game code keeps these in `_anim_` fields.
int animHash(std::string_view name);

// Layered animation state machine of a scene object. Layers by index and
// name; each layer plays one state (cross-fading from the previous one);
// float and bool parameters; playback speed (0 freezes it). Clips animate
// the object and its children and fire clip events that call a described
// operation of a component on this object.
//
// Playing an unknown state logs one error naming the controller and the
// state, and changes nothing.
class Animator : public Component {
    BB_COMPONENT(Animator)
public:
    Asset<AnimatorController> controller;
    float speed = 1.0f;

    // By full name ("Arms.Punch_Left") or, with a layer, by short name ("Idle").
    // layer -1: whichever layer holds the state.
    void play(std::string_view state, int layer = -1);
    void play(int stateHash, int layer = -1);
    // duration in seconds of scaled time; 0 switches at once.
    void crossFade(std::string_view state, float duration, int layer = -1);
    void crossFade(int stateHash, float duration, int layer = -1);

    // Full-name hash of the state playing on a layer (a cross-fade's
    // destination counts from the moment it starts); 0 for a bad layer.
    int currentStateHash(int layer) const;
    // Seconds the current state of a layer has played, and its clip length.
    float currentStateTime(int layer) const;
    bool hasState(int fullNameHash) const;
    int layerCount() const;
    int layerIndex(std::string_view name) const;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    void setSpeed(float s) { speed = s; }

    // Advances by dt scaled seconds (times `speed`): called by the animation
    // system once per frame.
    void advance(float dt);

    // Missing states and parameters, as messages; empty when all are there.
    std::vector<std::string> missing(const std::vector<std::string>& states,
                                     const std::vector<std::string>& parameters) const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Playback state per layer and parameter values: defined with the implementation.
};

}  // namespace engine
