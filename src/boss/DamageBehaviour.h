#pragma once

#include <vector>

#include "boss/DamageSprites.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

// Swaps the boss's head and body sprites to look more battered as its
// health falls: level 0 (least battered) to 8 (most battered).
class DamageBehaviour : public engine::Component {
    BB_COMPONENT(DamageBehaviour)
public:
    engine::Ref<engine::SpriteRenderer> headSpriteIdle;
    engine::Ref<engine::SpriteRenderer> headSpriteRight;
    engine::Ref<engine::SpriteRenderer> headSpriteUp;
    engine::Ref<engine::SpriteRenderer> bodySprite;
    int currentDam = -10;  // level shown now; -10: none yet
    std::vector<DamageSprites> damageSprites;

    // Number of levels a complete list holds.
    static constexpr int kLevels = 9;

    void SetSprites(int pos);
};
