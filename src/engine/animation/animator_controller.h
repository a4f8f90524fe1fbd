#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/asset.h"
#include "engine/core/color.h"

namespace engine {

struct Sprite;

// One keyed property of one object (the controller's own object, or a child
// by path) over a clip's time.
struct AnimationTrack {
    enum class Property { Position, Rotation, Scale, Color, Sprite, Active };
    std::string path;  // "" = the animated object itself, else "Child/Grandchild"
    Property property = Property::Position;
    struct Key {
        float time = 0;
        // xyz for position/scale, Euler degrees for rotation, rgba, x > 0.5 for active.
        glm::vec4 value{0.0f};
        Asset<Sprite> sprite;  // for Sprite tracks
    };
    std::vector<Key> keys;
};

// A clip event: at `time` seconds, call `operation` (no or one argument) on a
// component of the animated object.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string argumentJson;  // empty: no argument
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

// Layers of states with clips, and parameters. Loaded from a JSON asset
// ("controllers/boss.json").
struct AnimatorController {
    struct State {
        std::string name;  // short name; full name is "Layer.State"
        Asset<AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::string defaultState;  // first state when empty
    };
    struct Parameter {
        enum class Type { Bool, Float };
        std::string name;
        Type type = Type::Bool;
        float defaultValue = 0;
    };
    std::vector<Layer> layers;
    std::vector<Parameter> parameters;
};

}  // namespace engine
