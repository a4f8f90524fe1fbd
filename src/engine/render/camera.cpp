/*
 * Shakes cameras with a small set of fading impulses. addShake stores an impulse; updateShake sums
 * what is left of each, turns the sum into an offset on two cosine waves, then ages the impulses
 * and drops the finished ones. CameraImpulseSource passes a strength on to the active cameras of
 * its world.
 */
#include "engine/render/camera.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/portable_math.h"
#include "engine/render/camera_system.h"
#include "engine/render/component_query.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

// Two unrelated frequencies, so the offset does not swing along one line.
constexpr float kShakeHzX = 11.0f;
constexpr float kShakeHzY = 7.0f;

}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("size", &Camera::size)
        .unit("units")
        .range(1, 1e6)  // design pixels; the view divides by it
        .field("background", &Camera::background)
        .field("shakeDuration", &Camera::shakeDuration)
        .unit("s")
        .field("pixelsPerStrength", &Camera::pixelsPerStrength)
        .unit("units")
        .field("maxShake", &Camera::maxShake)
        .unit("units");
    t.runtime("shake", &Camera::shake_).unit("units");
    t.operation("AddShake", &Camera::addShake);
}

// system<T>() creates a service on first use, so the first camera brings both into the world and
// later ones find them there.
void Camera::onCreate() {
    if (World* w = object().world()) {
        w->system<CameraSystem>();
        w->system<RenderSystem>();
    }
}

// A camera enabled again starts at rest instead of resuming an old shake.
void Camera::onDisable() {
    impulseCount_ = 0;
    shake_ = glm::vec2(0.0f);
    amplitude_ = 0;
    phase_ = 0;
}

// The scale is applied once, as the impulse is stored; changing shakeScale later does not alter
// shakes already running.
void Camera::addShake(float strength) {
    if (World* w = object().world())
        if (const auto* cameras = w->findSystem<CameraSystem>()) strength *= cameras->shakeScale();
    if (!(strength > 0)) return;  // nothing to add (also refuses NaN)
    if (impulseCount_ == 0) phase_ = 0;
    Impulse fresh{strength, 0};
    if (impulseCount_ < kMaxImpulses) {
        impulses_[impulseCount_++] = fresh;
        return;
    }
    // When the slots are full, the impulse with the least strength left gives way, not the oldest
    // or smallest. With a duration of 1, strength 4 at age 0.9 has 0.4 left and goes before
    // strength 1 at age 0.5, which has 0.5.
    auto remaining = [this](const Impulse& i) {
        return shakeDuration > 0 ? i.strength * (1 - i.age / shakeDuration) : 0;
    };
    auto weakest = std::min_element(
        impulses_.begin(), impulses_.end(),
        [&](const Impulse& a, const Impulse& b) { return remaining(a) < remaining(b); });
    *weakest = fresh;
}

// The offset is computed before the ages advance, so a new impulse shows at full strength in its
// first update, even with a shakeDuration of 0, where it lasts just that one. Strength 2 at age
// 0.25 of 0.5 adds 1.
void Camera::updateShake(float dt) {
    float sum = 0;
    for (std::size_t i = 0; i < impulseCount_; ++i) {
        const Impulse& im = impulses_[i];
        sum += shakeDuration > 0 ? im.strength * std::max(0.0f, 1 - im.age / shakeDuration)
                                 : im.strength;
    }
    amplitude_ = sum * pixelsPerStrength;
    // A maxShake of 0 or less means no limit. The limit holds for each axis, not for the length of
    // the offset.
    if (maxShake > 0) amplitude_ = std::min(amplitude_, maxShake);
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    shake_ = amplitude_ * glm::vec2(portable::cos(kTau * kShakeHzX * phase_),
                                    portable::cos(kTau * kShakeHzY * phase_ + 1.0f));

    // Compacts in place: kept never passes i, so no unread impulse is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < impulseCount_; ++i) {
        Impulse im = impulses_[i];
        im.age += dt;
        // The epsilon keeps float frame times from leaving a last sliver.
        if (im.age < shakeDuration - 1e-6f) impulses_[kept++] = im;
    }
    impulseCount_ = kept;
    // shake_ still holds the last offset when the final impulse ends; the next update, with
    // nothing to sum, brings it to zero.
    phase_ = kept ? phase_ + dt : 0;
}

void CameraImpulseSource::describe(TypeBuilder<CameraImpulseSource>& t) {
    t.field("defaultStrength", &CameraImpulseSource::defaultStrength);
    t.operation("GenerateImpulse", &CameraImpulseSource::generateImpulse)
        .operation("GenerateDefaultImpulse", &CameraImpulseSource::generateDefaultImpulse);
}

// Strength goes out unscaled because each camera's addShake applies the shake scale itself.
void CameraImpulseSource::generateImpulse(float strength) {
    World* w = object().world();
    if (!w) return;
    forEachActive<Camera>(*w, [strength](Camera& c) { c.addShake(strength); });
}

}  // namespace engine
