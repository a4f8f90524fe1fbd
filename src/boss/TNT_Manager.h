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
// later and hurts the fighter. With `punchBackDamage` set its blast goes
// through a held guard, but a punch thrown in the last of its fuse (from
// `punchBackAfter` on) knocks it back onto the boss; a punch any sooner sets
// it off on the fighter at once.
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
    float punchBackDamage = 0;    // to the boss from a TNT punched back; 0: a plain TNT
    float punchBackAfter = 0.3f;  // seconds of its 0.5 s fuse before a punch sends it back
    int punchedBack = 0;          // TNT knocked back onto the boss so far

    void CreatePoolTNT(int mount);
    // `position` is not used: the TNT always goes to respawn_point.
    void RequestTNT(glm::vec3 position, engine::Ref<PlayerFighter> character, float dam);
    void RandomAttack();
    void StopAll();

protected:
    void onStart() override;

private:
    bool PunchThrown() const;
    engine::Routine PlayAttack(engine::Ref<engine::SceneObject> tntObject,
                               engine::Ref<PlayerFighter> character, float dam);
};
