#pragma once

#include "engine/core/describe.h"
#include "engine/render/sprite.h"

namespace engine {

// A burst or stream of particles. The simulation is deterministic (it draws
// from its own generator seeded per effect) and runs headless too, so
// isPlaying is right without a window.
class ParticleEffect : public Component {
    BB_COMPONENT(ParticleEffect)
public:
    // Emission settings.
    float duration = 1.0f;        // seconds of emission
    bool looping = false;
    float rate = 30.0f;           // particles per second
    int burst = 0;                // particles at start
    float lifetime = 0.6f;        // seconds per particle
    float speed = 200.0f;         // units per second
    float spread = 360.0f;        // degrees around `direction`
    float direction = 90.0f;      // degrees, 0 = +x
    float gravity = 0.0f;         // units per second², downward
    float startSize = 24.0f;
    float endSize = 0.0f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    Asset<Sprite> sprite;
    int sortingOrder = 10;
    bool playOnAwake = false;
    // Hide this effect's own object once its particles are gone (pools rely on it).
    bool hideWhenFinished = false;

    void play();
    void stop();  // stops emitting; live particles finish
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
