#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {

// Orthographic camera: shows `size` design pixels (y up) around its object's
// position, moved by its shake; its object's scale zooms (0.9: nine tenths). Every camera listens
// to every impulse source.
//
// Shake: each impulse of strength s adds s × pixelsPerStrength pixels of
// amplitude, falling linearly to 0 over shakeDuration seconds; impulses add.
// The offset swings on two fixed frequencies, so the same impulses give the
// same offsets, frame by frame. It runs in unscaled time: a pause never
// leaves the picture frozen off-centre, and slow motion does not stretch a
// hit's kick.
class Camera : public Component {
    BB_COMPONENT(Camera)
public:
    glm::vec2 size{1920.0f, 1080.0f};  // units
    Color background{0.05f, 0.05f, 0.08f, 1.0f};
    float shakeDuration = 0.3f;      // seconds for one impulse to die out
    float pixelsPerStrength = 1.0f;  // units of amplitude of a strength-1 impulse
    // Pixels: the largest amplitude however many impulses add up, so art that
    // reaches this far past the screen's edges never shows its end; 0: no cap.
    float maxShake = 0.0f;

    // The current shake offset (world units), updated each frame.
    glm::vec2 shakeOffset() const { return shake_; }
    // The summed amplitude of the live impulses, as of the last update.
    float shakeAmplitude() const { return amplitude_; }

    void addShake(float strength);
    // Samples the shake, then ages the impulses by dt: called by the effects
    // system once per frame with the unscaled frame time. An impulse added
    // during a frame shows at full strength in that frame's picture.
    void updateShake(float dt);

protected:
    void onCreate() override;
    void onDisable() override;

private:
    struct Impulse {
        float strength = 0;
        float age = 0;
    };
    // Enough for every hit of a busy fight within one shake's life; when
    // full, the weakest remaining impulse gives way.
    static constexpr std::size_t kMaxImpulses = 16;

    std::array<Impulse, kMaxImpulses> impulses_{};
    std::size_t impulseCount_ = 0;
    glm::vec2 shake_{0.0f};  // units
    float amplitude_ = 0;
    float phase_ = 0;  // seconds since this shake began
};

// Raises camera impulses: an impulse of strength s shakes every active
// camera, decaying within a fraction of a second; impulses add up.
class CameraImpulseSource : public Component {
    BB_COMPONENT(CameraImpulseSource)
public:
    float defaultStrength = 1.0f;
    void generateImpulse(float strength);
    void generateDefaultImpulse() { generateImpulse(defaultStrength); }
};

}  // namespace engine
