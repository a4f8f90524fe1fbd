#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"

// On a menu panel: invokes `enabled_actions` every time the panel is shown.
class UI_Menu : public engine::Component {
    BB_COMPONENT(UI_Menu)
public:
    engine::SceneEvent enabled_actions;

protected:
    void onEnable() override;
};
