#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class BossBehaviour;
class PlayerFighter;

// The pool of impacts (shots) that scenes bind to the boss's rage attacks.
class ShootManager : public engine::Component {
    BB_COMPONENT(ShootManager)
public:
    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::SceneObject> instanceParent;
    engine::Ref<engine::SceneObject> impactObject;  // template
    int maxImpactObjects = 0;                       // always the size of impact_list
    std::vector<engine::Ref<engine::SceneObject>> impact_list;
    float growTime = 0.1f;  // seconds a shot grows in sight before it lands

    void CreatePoolImpactObject(int mount);
    void RequestImpactObject(glm::vec3 position, engine::Ref<PlayerFighter> character, float dam);
    void Attack();
    void StopAll();

protected:
    void onStart() override;

private:
    // Parameters are taken by value because the routine outlives the call that starts it, and
    // references to that caller's locals would dangle.
    engine::Routine PlayAttack(engine::Ref<engine::SceneObject> impact, glm::vec3 origin,
                               engine::Ref<PlayerFighter> character, float dam);
};
