#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/scene_event.h"

// Lets the fatality's content raise a scene event.
class BossFatalityAction : public engine::Component {
    BB_COMPONENT(BossFatalityAction)
public:
    engine::SceneEvent fatalityaction;

    void Action();
};
