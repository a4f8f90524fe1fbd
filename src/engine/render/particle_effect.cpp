/*
 * Simulates one effect's particles and works out their size and colour for drawing. play()
 * reserves storage, reseeds the generator and arms the burst; each step() then moves and ages the
 * live particles, drops the dead, and emits new ones. The effect counts as playing until emission
 * has ended and the last particle is gone, and only then may it hide its object. Because the
 * generator is drawn from in a fixed order, the order of the draws in emit() is part of how an
 * effect looks.
 */
#include "engine/render/particle_effect.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/portable_math.h"
#include "engine/core/world.h"
#include "engine/render/hit_stop.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"

namespace engine {

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
    t.section("EMISSION")
        .field("duration", &ParticleEffect::duration)
        .unit("s")
        .field("looping", &ParticleEffect::looping)
        .field("rate", &ParticleEffect::rate)
        .unit("particles/s")
        .range(0, kMaxRate)
        .field("burst", &ParticleEffect::burst)
        .range(0, kMaxParticleCount)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .range(0, kMaxParticleCount)
        .field("seed", &ParticleEffect::seed)
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("hideWhenFinished", &ParticleEffect::hideWhenFinished);
    t.section("PARTICLES")
        .field("lifetime", &ParticleEffect::lifetime)
        .unit("s")
        .field("speed", &ParticleEffect::speed)
        .unit("units/s")
        .field("spread", &ParticleEffect::spread)
        .unit("degrees")
        .field("direction", &ParticleEffect::direction)
        .unit("degrees")
        .field("gravity", &ParticleEffect::gravity)
        .unit("units/s²")
        .field("startSize", &ParticleEffect::startSize)
        .unit("units")
        .field("endSize", &ParticleEffect::endSize)
        .unit("units")
        .field("speedSpread", &ParticleEffect::speedSpread)
        .range(0, 1)
        .field("sizeSpread", &ParticleEffect::sizeSpread)
        .range(0, 1)
        .field("lifetimeSpread", &ParticleEffect::lifetimeSpread)
        .range(0, 1)
        .field("angleRange", &ParticleEffect::angleRange)
        .unit("degrees")
        .range(0, 360)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor);
    t.section("RENDER")
        .field("sprite", &ParticleEffect::sprite)
        .field("sortingOrder", &ParticleEffect::sortingOrder)
        .field("hitStop", &ParticleEffect::hitStop)
        .field("hitStopOnPlay", &ParticleEffect::hitStopOnPlay)
        .unit("s");
    t.runtime("emitting", &ParticleEffect::emitting_);
    t.operation("Play", &ParticleEffect::play).operation("Stop", &ParticleEffect::stop);
    t.dumped("playing", [](const ParticleEffect& e) { return Json(e.isPlaying()); });
}

int ParticleEffect::capacity() const {
    // Bursts of earlier cycles may still be alive when a looping effect
    // bursts again.
    const double cycles =
        looping && duration > 0 ? std::ceil(std::max(0.0f, lifetime) / duration) + 1 : 1;
    const double steady = std::ceil(std::max(0.0f, rate) * std::max(0.0f, lifetime));
    const double need = std::max(0, burst) * cycles + steady + 2;
    return static_cast<int>(std::clamp(need, 0.0, static_cast<double>(std::max(0, maxParticles))));
}

void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    // Reserved here, never while playing: a running effect does not allocate.
    prepare();
    // Going through 32 bits keeps a negative seed from being sign-extended. The play count makes
    // each play differ, while the same seed and count give the same spray again.
    random_.setSeed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) *
                        0x9E3779B97F4A7C15ull +
                    static_cast<std::uint64_t>(plays_++));
    elapsed_ = 0;
    emitAccumulator_ = 0;
    emitting_ = true;
    // The burst leaves at the next step, not here, so it starts from where the object is by then.
    burstPending_ = true;
    running_ = true;
    if (hitStopOnPlay > 0)
        if (World* w = object().world()) w->system<HitStopClock>().hold(hitStopOnPlay);
}

void ParticleEffect::prepare() {
    particles_.reserve(static_cast<std::size_t>(capacity()));
}

void ParticleEffect::stop() {
    emitting_ = false;
    burstPending_ = false;
}

bool ParticleEffect::isPlaying() const {
    return emitting_ || !particles_.empty();
}

glm::mat2 frontView(const glm::quat& rotation) {
    const glm::vec3 euler = glm::radians(toEulerDegrees(rotation));  // x, y, z
    auto side = [](float angle, bool quarterMirrors) {
        const float c = portable::cos(angle);
        // Near a quarter turn the cosine is too close to zero for its sign to be relied on, so the
        // sine decides. About y, +90 degrees gives -1 and -90 gives 1; about x it is the other way
        // round.
        if (std::abs(c) > 1e-3f) return c > 0 ? 1.0f : -1.0f;
        return (portable::sin(angle) > 0) == quarterMirrors ? -1.0f : 1.0f;
    };
    const float mirrorX = side(euler.y, true);
    const float mirrorY = side(euler.x, false);
    const float c = portable::cos(euler.z), s = portable::sin(euler.z);
    // Columns: where +x and +y of the effect land on the screen.
    return glm::mat2(mirrorX * c, mirrorY * s, -mirrorX * s, mirrorY * c);
}

void ParticleEffect::emit(int count) {
    const glm::vec3 origin = object().position();
    const glm::mat2 turn = frontView(object().rotation());
    // The storage reserved by prepare() is a hard limit here: raising the fields during a play
    // does not make the vector grow, while lowering them takes effect at once.
    const std::size_t limit = std::min(particles_.capacity(), static_cast<std::size_t>(capacity()));
    for (int i = 0; i < count && particles_.size() < limit; ++i) {
        // This draw happens even when spread is 0. Adding, removing or swapping draws in this loop
        // changes every later particle of the same seed.
        const float degrees = direction + random_.range(-spread * 0.5f, spread * 0.5f);
        const float radians = glm::radians(degrees);
        const glm::vec2 dir = turn * glm::vec2(portable::cos(radians), portable::sin(radians));
        Particle& p = particles_.emplace_back();
        p.position = glm::vec2(origin);
        p.velocity = dir * speed * factor(speedSpread);
        p.sizeScale = factor(sizeSpread);
        p.lifetime = lifetime * factor(lifetimeSpread);
        if (angleRange > 0) p.angle = random_.range(-angleRange * 0.5f, angleRange * 0.5f);
    }
}

float ParticleEffect::factor(float spread) {
    // No draw for a field without a range: effects without ranges keep their sequence.
    return spread > 0 ? 1.0f - random_.range(0.0f, std::min(spread, 1.0f)) : 1.0f;
}

void ParticleEffect::step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts within this step: from rest,
        // gravity 100 and dt 0.1 give a velocity of -10 and a move of -1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission so that the dead make room for the new. The survivors keep their order,
    // which keeps the list oldest first; new particles are drawn at age 0, where they were
    // emitted.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // The burst goes ahead of the stream, so it gets the free room first when the effect is
        // nearly full.
        if (burstPending_) {
            emit(burst);
            burstPending_ = false;
        }
        // A single run emits only for the time it has left: at 0.75 of a duration of 1, a dt of
        // 0.5 counts as 0.25.
        const float emitTime = looping ? dt : std::clamp(duration - elapsed_, 0.0f, dt);
        emitAccumulator_ += std::max(0.0f, rate) * emitTime;
        // The fraction is carried over: at rate 30 and dt 0.016 each step owes 0.48, so the third
        // reaches 1.44, emits one and keeps 0.44.
        const float whole = std::floor(emitAccumulator_);
        emitAccumulator_ -= whole;
        // Never more than a full effect at once (a huge time scale or rate
        // would overflow the count); emission past maxParticles is dropped anyway.
        emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticleCount))));
        // An infinite amount minus itself is NaN, which would otherwise stay in the accumulator
        // and stop the stream.
        if (!std::isfinite(emitAccumulator_)) emitAccumulator_ = 0;
        elapsed_ += dt;
        if (elapsed_ >= duration - 1e-6f) {
            if (looping && duration > 0) {
                elapsed_ = std::fmod(elapsed_, duration);
                burstPending_ = true;
            } else {
                emitting_ = false;
            }
        }
    }

    if (running_ && !isPlaying()) {
        // Cleared before hiding, so each play finishes once and an effect that was never played
        // does not hide its object.
        running_ = false;
        if (hideWhenFinished) object().setActive(false);
    }
}

float ParticleEffect::sizeOf(const Particle& p) const {
    // A lifetime of 0 counts as fully aged, which avoids dividing by zero. With sizes 24 to 0, a
    // particle a quarter through its life measures 18 times its own scale.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return (startSize + (endSize - startSize) * t) * p.sizeScale;
}

Color ParticleEffect::colorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g),
            mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
}

void ParticleEffect::onCreate() {
    if (World* w = object().world()) {
        w->system<ParticleSystem>();
        w->system<RenderSystem>();
    }
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
    particles_.clear();
    emitting_ = false;
    burstPending_ = false;
    // Being disabled is not a finish: with this cleared, a later step does not hide the object.
    running_ = false;
}

}  // namespace engine
