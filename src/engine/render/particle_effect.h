#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/world_drawable.h"

namespace engine {

// A burst or stream of particles. The simulation is deterministic (it draws
// from its own generator seeded per effect, never from the game's shared one,
// so effects cannot change a fight's draws) and runs headless too, so
// isPlaying is right without a window. It is stepped in scaled time by the
// ParticleSystem in the Effects phase: a pause freezes it.
//
// Particles live in world space: they leave from the object's position at
// the moment they are emitted, in `direction` turned by the object's world
// rotation as a flat picture seen from the front (frontView): turns about x
// or y mirror the spray instead of squashing it edge-on. Hiding the object
// (or disabling the effect) clears it.
// How a flat effect turned in 3D reads from the front: its in-plane turn,
// then a mirror of x where a turn about y passes the quarter (a spray turned
// by 180 degrees about y is the mirrored spray), likewise of y for turns
// about x. Exactly a quarter turn is edge-on: +90 degrees about y mirrors,
// -90 keeps, so the two read as each other's mirror image.
glm::mat2 frontView(const glm::quat& rotation);

class ParticleEffect : public WorldDrawable {
    BB_COMPONENT(ParticleEffect)
public:
    ParticleEffect() : WorldDrawable(Kind::Particles) {}
    // Content limits: far past what reads on screen, well inside memory.
    static constexpr int kMaxParticleCount = 100000;  // burst and maxParticles
    static constexpr double kMaxRate = 1e6;           // particles per second
    // Emission settings.
    float duration = 1.0f;    // seconds of emission
    bool looping = false;     // emit again every `duration` (bursts too)
    float rate = 30.0f;       // particles per second
    int burst = 0;            // particles at start
    float lifetime = 0.6f;    // seconds per particle
    float speed = 200.0f;     // units per second
    float spread = 360.0f;    // degrees around `direction`
    float direction = 90.0f;  // degrees, 0 = +x
    float gravity = 0.0f;     // units per second², downward
    float startSize = 24.0f;  // units
    float endSize = 0.0f;     // units
    // Ranges, so a spray is not a chain of equal beads: each particle's
    // speed, size and lifetime is its field times a factor drawn from
    // [1 - spread, 1] (0: all alike), and its sprite is turned by an angle
    // drawn from [-angleRange / 2, angleRange / 2] degrees.
    float speedSpread = 0.0f;
    float sizeSpread = 0.0f;
    float lifetimeSpread = 0.0f;
    float angleRange = 0.0f;  // degrees
    Color startColor;
    Color endColor{1, 1, 1, 0};
    Asset<Sprite> sprite;
    int sortingOrder = 10;
    bool playOnAwake = false;
    // Hide this effect's own object once its particles are gone (pools rely on it).
    bool hideWhenFinished = false;
    // The effect's own generator starts from this seed and the play count.
    int seed = 1;
    // At most this many particles live at once; more emission is dropped.
    int maxParticles = 1000;
    // Holds still while a hit-stop holds (see HitStop).
    bool hitStop = false;
    // Seconds of hit-stop that each play starts: a pooled hit effect holds
    // the fight's look as it lands. 0: none.
    float hitStopOnPlay = 0.0f;

    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0;        // seconds since emission
        float lifetime = 0;   // seconds
        float sizeScale = 1;  // times startSize..endSize
        float angle = 0;      // degrees the sprite is turned
    };

    // Starts emitting from the beginning (live particles go on); nothing on
    // an effect that is not active and enabled.
    void play();
    // Room for as many particles as it can hold, so that no play grows it
    // (done when its scene becomes live and when a pool copies it).
    void prepare();
    void stop();  // stops emitting; live particles finish
    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }

    // Advances by dt seconds of scaled time: called by the particle system.
    void step(float dt);

    // Oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

protected:
    void onCreate() override;
    void onPrepare() override { prepare(); }
    void onEnable() override;
    void onDisable() override;

private:
    void emit(int count);
    float factor(float spread);  // drawn from [1 - spread, 1]
    int capacity() const;

    std::vector<Particle> particles_;
    Random random_;
    int plays_ = 0;
    float elapsed_ = 0;          // seconds into the current emission cycle
    float emitAccumulator_ = 0;  // fractional particles owed
    bool emitting_ = false;
    bool burstPending_ = false;
    bool running_ = false;  // played and not yet finished
};

}  // namespace engine
