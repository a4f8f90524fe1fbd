#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class BossBehaviour;
class PlayerFighter;

// The pool of TNT: placed at the spawn point, it explodes half a second
// later and hurts the fighter.
class TNT_Manager : public engine::Component {
    BB_COMPONENT(TNT_Manager)
public:
    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::SceneObject> respawn_point;
    engine::Ref<engine::SceneObject> tntParent;
    engine::Ref<engine::SceneObject> tnt;  // template
    int maxTntLeft = 0;                    // always the size of tnt_list
    std::vector<engine::Ref<engine::SceneObject>> tnt_list;

    void CreatePoolTNT(int mount);
    // `position` is not used: the TNT always goes to respawn_point.
    void RequestTNT(glm::vec3 position, engine::Ref<PlayerFighter> character, float dam);
    void RandomAttack();
    void StopAll();

protected:
    void onStart() override;

private:
    engine::Routine PlayAttack(engine::Ref<engine::SceneObject> tntObject,
                               engine::Ref<PlayerFighter> character, float dam);
};
