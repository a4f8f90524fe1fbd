#pragma once

#include "engine/content/json_file.h"

namespace engine {

class World;

// The whole world's described state:
//   {"frame": N, "time": scaled seconds, "unscaledTime": seconds, "scene": NAME,
//    "timeScale": X, "settings": {key: value},
//    "objects": {PATH: {"active": b, "position": [x, y, z],
//                       "components": {TYPE: {"enabled": b, FIELD: VALUE}}}}}
// Objects of the active scene, then those kept across scenes, depth-first;
// a repeated type on one object is "TYPE[1]", "TYPE[2]" ... References are
// paths or null, enumerations names, floats exact when read back.
OrderedJson dumpWorld(World& world);

}  // namespace engine
