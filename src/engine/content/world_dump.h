#pragma once

#include "engine/content/json_file.h"

namespace engine {

class World;

// The whole world's described state:
//   {"frame": N, "time": scaled seconds, "unscaledTime": seconds, "scene": NAME,
//    "timeScale": X, "settings": {key: value},
//    "objects": {PATH: {"active": b, "position": [x, y, z],
//                       "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//                       "components": {TYPE: {"enabled": b, FIELD: VALUE,
//                                             STATE: VALUE}}}},
//    "schema": {TYPE: {FIELD: {"type": "float", "unit": "s"}}}}
// (all local). "schema" describes every type the objects hold, by name
// (typeSchema): what kind of value each field is and its unit. STATE keys
// are what a type keeps besides its fields: an Animator's "layers"
// [{"name", "state", "normalizedTime"}] and "parameters" {name: value}, an
// AudioSource's "playing" and "oneShots" [clip paths], a ParticleEffect's
// "playing".
// Objects of the active scene, then those kept across scenes, depth-first;
// a repeated type on one object is "TYPE[1]", "TYPE[2]" ... References are
// paths or null, enumerations names, floats exact when read back.
OrderedJson dumpWorld(World& world);

}  // namespace engine
