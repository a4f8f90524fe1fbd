#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/particle_effect.h"

// Three pools of particle effects (blood impacts, combo bursts, explosions).
// Each effect template hides its own object when its particles finish, which
// returns it to its pool.
class VFX_Manager : public engine::Component {
    BB_COMPONENT(VFX_Manager)
public:
    using Effect = engine::Ref<engine::ParticleEffect>;

    static VFX_Manager* Instance(const engine::World& world);

    engine::Ref<engine::SceneObject> bloodInstanceParent;
    Effect blood;
    int maxBloodEffect = 0;
    std::vector<Effect> vfx_blood_list;

    engine::Ref<engine::SceneObject> comboInstanceParent;
    Effect combo;
    int maxComboEffect = 0;
    std::vector<Effect> vfx_combo_list;

    engine::Ref<engine::SceneObject> explosionInstanceParent;
    Effect explosion;
    int maxExplosionEffect = 0;
    std::vector<Effect> vfx_explosion_list;

    // A request at the origin is ignored: no effect is ever placed there.
    void Play_BloodImpact(glm::vec3 position, glm::quat rotation);
    void Play_Explosion(glm::vec3 position, glm::quat rotation);
    // The burst keeps its own rotation.
    void Play_Combo(glm::vec3 position);

    // Scene events play an effect at an object's world position and rotation.
    void Play_BloodImpactAt(engine::SceneObject* at);
    void Play_ExplosionAt(engine::SceneObject* at);
    void Play_ComboAt(engine::SceneObject* at);

protected:
    void onCreate() override;
    void onStart() override;

private:
    struct Kind {
        engine::Ref<engine::SceneObject>& parent;
        Effect& templ;
        int& size;
        std::vector<Effect>& list;
        const char* templateField;
    };
    Kind BloodKind();
    Kind ComboKind();
    Kind ExplosionKind();

    void CreatePoolBloodImpact(int mount);
    void CreatePoolCombo(int mount);
    void CreatePoolExplosion(int mount);
    void CreatePool(const Kind& kind, int mount);
    void PlayEffect(const Kind& kind, glm::vec3 position, const glm::quat* rotation);
};
