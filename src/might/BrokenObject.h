#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/particle_effect.h"

// One level's breakable object in a might match. The name of its own scene
// object is the object's display name.
class BrokenObject : public engine::Component {
    BB_COMPONENT(BrokenObject)
public:
    // The intact object; hidden when it breaks.
    engine::Ref<engine::SceneObject> broken_object;
    engine::Ref<engine::ParticleEffect> vfx_broken;
    engine::Asset<engine::AudioClip> sfx_broken;
    // The level's limit as a meter fraction.
    float limited_bar = 0.35f;
    // Horizontal anchored position of the limit marker on the meter, in design pixels.
    float limited_signal = -450;

    void StartBroken();
};
