#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class BossBehaviour;
class PlayerFighter;

// The pool of photos: a flash above the boss that hurts the fighter.
class PhotoAttackManager : public engine::Component {
    BB_COMPONENT(PhotoAttackManager)
public:
    static PhotoAttackManager* Instance(const engine::World& world);

    engine::Ref<engine::Animator> animator;  // the flash, with "Flashlight"
    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::SceneObject> punchLeftParent;      // parent of the photos
    std::vector<engine::Ref<engine::SceneObject>> photos;  // templates, one drawn per copy
    int maxPhotos = 0;                                     // always the size of photos_list
    std::vector<engine::Ref<engine::SceneObject>> photos_list;
    float aimTime = 0;  // seconds a photo is held up in sight before its flash

    void CreatePoolPhotos(int mount);
    void RequestPhoto(glm::vec3 position, engine::Ref<PlayerFighter> character, float dam);
    void RandomAttack();
    void StopAll();

protected:
    void onCreate() override;
    void onStart() override;

private:
    // False, with one scene error, when `photos` is empty.
    bool HasTemplates() const;
    engine::SceneObject* PickTemplate();
    engine::Routine PlayAttack(engine::Ref<engine::SceneObject> photo,
                               engine::Ref<PlayerFighter> character, float dam);
};
