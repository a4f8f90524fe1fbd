#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// The lock overlay of one level button in the might menu.
class MightLevel : public engine::Component {
    BB_COMPONENT(MightLevel)
public:
    bool locked = true;
    // The level's playable button, hidden while locked.
    engine::Ref<engine::SceneObject> ui_button_level;
    // The level's "won with the assist" tag, shown while the mark stands.
    engine::Ref<engine::SceneObject> ui_assisted;

    // Opens the level: shows its button and hides this overlay. Once only.
    void Unlocked();
    void ShowAssisted(bool assisted);
};
