#pragma once

#include "engine/animation/animator_controller.h"

namespace engine {

// Where in its clip a state is after `stateTime` seconds: wrapped for a
// looping clip, held at the end otherwise.
float clipTime(const AnimationClip& clip, double stateTime);

// The value of a track at clip time t, linear between keys and held before
// the first and after the last key (xyz, euler degrees or rgba).
glm::vec4 sampleTrack(const AnimationTrack& track, float t);

// The key in force at t for tracks that switch (sprite, active): the last
// key at or before t, else the first. Null for a track without keys.
const AnimationTrack::Key* stepKey(const AnimationTrack& track, float t);

}  // namespace engine
