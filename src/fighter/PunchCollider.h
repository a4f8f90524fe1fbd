#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/FightEnums.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/physics/physics2d.h"

class BossBehaviour;
class PlayerFighter;

// A fist of the player's fighter. While armed it sweeps a circle from the
// fist every frame; the first touch of anything on its layers hits the boss
// once with the fighter's current damage and disarms it. A shot's collider
// (`spentOnMiss`) sweeps once: touching nothing, the shot is spent, so it
// never lands later on a boss who walks into its line.
class PunchCollider : public engine::Component {
    BB_COMPONENT(PunchCollider)
public:
    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::SceneObject> target;  // the fist the sweep starts from
    float radius = 0;                         // design px
    float maxDistance = 0;                    // design px the circle is swept along `direction`
    glm::vec3 offset{0.0f};                   // design px; x and y are added to the fist's position
    AttackState attackState = AttackState::Idle;
    // Names of the collision layers the sweep tests; the boss's zones are on "Boss".
    std::vector<std::string> layerMask{"Boss"};
    engine::Physics2D::Hit hit;  // result of the last sweep
    glm::vec2 direction{1.0f, 0.0f};
    bool spentOnMiss = false;

protected:
    void onUpdate() override;
};
