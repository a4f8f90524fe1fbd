#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/FightEnums.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"
#include "engine/physics/physics2d.h"

class BossBehaviour;

// The hit of one power: while armed by the fighter's power routine, each
// RunScript sweeps for the boss and lands at most one hit with its own damage.
class Power : public engine::Component {
    BB_COMPONENT(Power)
public:
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::SceneObject> target;  // the point the sweep starts from
    float radius = 0;                         // design px
    float maxDistance = 0;                    // design px the circle is swept along `direction`
    glm::vec3 offset{0.0f};  // design px; x and y are added to the target's position
    float damage = 1;
    AttackState attackState = AttackState::Idle;
    // Names of the collision layers the sweep tests; the boss's zones are on "Boss".
    std::vector<std::string> layerMask{"Boss"};
    engine::Physics2D::Hit hit;  // result of the last sweep
    glm::vec2 direction{1.0f, 0.0f};
    engine::SceneEvent action_collision;  // raised when the power hits

    // One sweep-and-hit step; called each frame of the power's active window.
    void RunScript();
};
