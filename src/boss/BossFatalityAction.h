#pragma once

#include "engine/core/describe.h"
#include "engine/core/scene_event.h"

// Lets the fatality's content raise a scene event.
class BossFatalityAction : public engine::Component {
    BB_COMPONENT(BossFatalityAction)
public:
    engine::SceneEvent fatalityaction;

    void Action();
};
