#pragma once

#include "engine/core/asset.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/scene_event.h"
#include "engine/render/sprite.h"

// The boss's look at one damage level: the sprites of its three head
// renderers and its body, and an event raised when the level is shown.
struct DamageSprites {
    engine::Asset<engine::Sprite> idle;
    engine::Asset<engine::Sprite> right;
    engine::Asset<engine::Sprite> up;
    engine::Asset<engine::Sprite> body;
    engine::SceneEvent especialsprite;

    static void describe(engine::RecordBuilder<DamageSprites>& r);
};
