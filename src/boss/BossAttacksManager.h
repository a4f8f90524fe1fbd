#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class BossBehaviour;
class PlayerFighter;

// The boss's two punch pools. A punch pops up beside its spawn point, hurts
// the fighter and is hidden again; it never tests whether it reaches.
// A third pool holds his heavy rage punch, the guard break: a guard held
// through its long wind-up is knocked open and the blow lands in full; a
// guard raised in its last `parryWindow` holds as against any punch.
class BossAttacksManager : public engine::Component {
    BB_COMPONENT(BossAttacksManager)
public:
    static BossAttacksManager* Instance(const engine::World& world);

    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::SceneObject> punchLeftParent;
    engine::Ref<engine::SceneObject> punchleft;  // template
    int maxPunchLeft = 0;                        // always the size of punch_left_list
    std::vector<engine::Ref<engine::SceneObject>> punch_left_list;
    engine::Ref<engine::SceneObject> punchRightParent;
    engine::Ref<engine::SceneObject> punchright;  // template
    int maxPunchRight = 0;
    std::vector<engine::Ref<engine::SceneObject>> punch_right_list;
    engine::Ref<engine::SceneObject> punchHeavyParent;
    engine::Ref<engine::SceneObject> punchheavy;  // template
    int maxPunchHeavy = 0;
    std::vector<engine::Ref<engine::SceneObject>> punch_heavy_list;
    float guardBreakDamage = 0;  // 0: no guard break
    float parryWindow = 0.3f;    // seconds before the blow lands: a guard raised since holds
    float guardOpenTime = 0.8f;  // seconds a broken guard stays open
    int guardsBroken = 0;        // guards knocked open so far
    int breaksBlocked = 0;       // heavy punches a fresh guard held

    void CreatePoolPunchLeft(int mount);
    void CreatePoolPunchRight(int mount);
    void RequestPunchLeft(glm::vec3 position, engine::Ref<PlayerFighter> character, float dam);
    void RequestPunchRight(glm::vec3 position, engine::Ref<PlayerFighter> character, float dam);
    void RandomAttack();
    // The heavy punch from the right spawn point, with the boss's guardBreakDamage.
    void GuardBreak();
    void StopAll();
    // Rebuilds a pool from a new template; stops the punches of both pools.
    void CreateNewObjectLeft(engine::Ref<engine::SceneObject> newobj);
    void CreateNewObjectRight(engine::Ref<engine::SceneObject> newobj);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void Launch(engine::SceneObject& punch, glm::vec3 position,
                engine::Ref<PlayerFighter> character, float dam);
    void Rebuild(engine::Ref<engine::SceneObject> newobj, bool left);
    engine::Routine PlayAttack(engine::Ref<engine::SceneObject> punch, glm::vec3 origin,
                               engine::Ref<PlayerFighter> character, float dam);
    void LandHeavy(PlayerFighter& character, float dam);

    bool guarding_ = false;  // the fighter guarded at the last update
    double guardSince_ = 0;  // seconds: when that guard went up
};
