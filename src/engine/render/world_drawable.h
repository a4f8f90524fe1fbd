#pragma once

#include "engine/core/component.h"

namespace engine {

// What the world draws: sprite renderers, particle effects and texts. One base so
// the draw list finds them, in scene order, without testing every component.
class WorldDrawable : public Component {
public:
    enum class Kind { Sprite, Particles, Text };
    explicit WorldDrawable(Kind kind) : drawableKind_(kind) {}
    Kind drawableKind() const { return drawableKind_; }

private:
    Kind drawableKind_;
};

}  // namespace engine
