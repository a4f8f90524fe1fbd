#pragma once

#include "engine/core/describe.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite at its object's world transform. Higher sortingOrder draws
// later (on top); equal orders draw in scene order.
class SpriteRenderer : public Component {
    BB_COMPONENT(SpriteRenderer)
public:
    Asset<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
