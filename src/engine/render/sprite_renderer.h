#pragma once

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/render/sprite.h"
#include "engine/render/world_drawable.h"

namespace engine {

// Draws a sprite at its object's world transform (position, rotation and
// scale; depth does not sort), around the sprite's pivot, tinted by `color`.
// Higher sortingOrder draws later (on top); equal orders draw in scene
// order. A flip mirrors the image about the pivot. No sprite: nothing drawn.
class SpriteRenderer : public WorldDrawable {
    BB_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() : WorldDrawable(Kind::Sprite) {}
    Asset<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // A flash (a burst of light): drawn fainter as the player reduces motion.
    bool flash = false;

protected:
    void onCreate() override;
};

}  // namespace engine
