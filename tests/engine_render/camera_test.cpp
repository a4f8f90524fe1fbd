/*
 * Feeds impulses to a camera and checks how its shake starts, fades, adds up and is capped, frame
 * by frame. An impulse source passes a strength to the cameras; a world step then updates each
 * camera's amplitude and offset, and the render system's view centre follows the offset.
 * Amplitudes are read after a step, so index 0 is the first frame after the impulse, at full
 * strength.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using engine::Camera;

constexpr double kDt = 1.0 / 60.0;

// The world must stay the first member: the two references below are initialised from it, in
// declaration order, and point at components it holds.
struct Rig {
    engine::World world;
    Camera& camera = world.createObject("Main Camera").addComponent<Camera>();
    engine::CameraImpulseSource& source =
        world.createObject("Impulse").addComponent<engine::CameraImpulseSource>();

    // The shake amplitude of each of `frames` frames, starting with this one.
    std::vector<float> amplitudes(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.step(kDt);
            out.push_back(camera.shakeAmplitude());
        }
        return out;
    }
};

TEST(CameraShake, AnImpulseDecaysToNothingWithinItsDuration) {
    Rig rig;
    rig.source.generateImpulse(10);
    const auto a = rig.amplitudes(20);
    EXPECT_FLOAT_EQ(a[0], 10.0f) << "the frame of the hit shows it at full strength";
    for (int i = 1; i < 18; ++i) EXPECT_LT(a[i], a[i - 1]) << "frame " << i;
    EXPECT_GT(a[17], 0.0f);
    // Index i is i / 60 s after the first frame, so 18 is 0.3 s, where the shake is exactly zero;
    // at index 17, about 0.283 s, some is still left.
    EXPECT_EQ(a[18], 0.0f) << "0.3 s later the camera is still";
    EXPECT_EQ(rig.camera.shakeOffset(), glm::vec2(0.0f));
}

TEST(CameraShake, AddedImpulsesStopAtTheCapSoTheArenaEdgeNeverShows) {
    Rig rig;
    rig.camera.maxShake = 25;
    // Four impulses of 10 would add up to 40, well over the cap of 25.
    for (int i = 0; i < 4; ++i) rig.source.generateImpulse(10);
    const auto a = rig.amplitudes(18);
    EXPECT_FLOAT_EQ(a[0], 25.0f) << "four impulses of 10 must not reach 40";
    EXPECT_LT(a[17], 25.0f) << "the cap must not keep the shake alive";
    // A fresh 60 every frame keeps the shake pressed against the cap, and the offset is checked on
    // each axis separately.
    for (int f = 0; f < 30; ++f) {
        rig.source.generateImpulse(60);
        rig.world.step(kDt);
        EXPECT_LE(std::abs(rig.camera.shakeOffset().x), 25.0f) << "frame " << f;
        EXPECT_LE(std::abs(rig.camera.shakeOffset().y), 25.0f) << "frame " << f;
    }
}

TEST(CameraShake, ImpulsesAddAndRunInUnscaledTime) {
    Rig single;
    single.source.generateImpulse(10);
    const auto one = single.amplitudes(6);

    Rig twice;
    twice.world.time().setTimeScale(0);  // a pause must not freeze the camera off-centre
    twice.source.generateImpulse(10);
    twice.source.generateImpulse(10);
    const auto two = twice.amplitudes(6);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(two[i], 2 * one[i]) << "frame " << i;

    // A later impulse adds to what is left of the first.
    Rig later;
    later.source.generateImpulse(10);
    later.amplitudes(3);
    later.source.generateImpulse(5);
    // Three frames have used up indices 0 to 2, so the next one shows what a lone impulse has left
    // at index 3, plus the new 5 at full strength.
    EXPECT_FLOAT_EQ(later.amplitudes(1)[0], one[3] + 5);
}

TEST(CameraShake, OffsetIsDeterministicStaysWithinTheAmplitudeAndReachesTheDrawList) {
    // Builds a fresh rig on each call, so equal results from two calls mean the offsets do not
    // depend on anything left over from an earlier run.
    auto offsets = [] {
        Rig rig;
        rig.camera.object().setPosition({30, -20, -10});
        rig.source.generateImpulse(20);
        std::vector<glm::vec2> out;
        for (int i = 0; i < 15; ++i) {
            rig.world.step(kDt);
            const glm::vec2 o = rig.camera.shakeOffset();
            // The small margin allows for float rounding.
            EXPECT_LE(std::abs(o.x), rig.camera.shakeAmplitude() + 1e-4f);
            EXPECT_LE(std::abs(o.y), rig.camera.shakeAmplitude() + 1e-4f);
            const auto& view = rig.world.system<engine::RenderSystem>().drawList().camera;
            EXPECT_EQ(view.center(), glm::vec2(30, -20) + o)
                << "the picture must move with the shake";
            out.push_back(o);
        }
        return out;
    };
    const auto a = offsets();
    EXPECT_EQ(a, offsets());
    EXPECT_NE(a[0], a[1]) << "a shake that does not move is no shake";
}

TEST(CameraShake, EveryActiveCameraHearsTheImpulse) {
    Rig rig;
    auto& second = rig.world.createObject("UI Camera").addComponent<Camera>();
    auto& off = rig.world.createObject("Off Camera").addComponent<Camera>();
    off.setEnabled(false);
    rig.source.generateImpulse(4);
    // A negative impulse is ignored rather than subtracted: the amplitudes below stay at 4 instead
    // of dropping to 1.
    rig.source.generateImpulse(-3);  // nothing to take away
    rig.world.step(kDt);
    EXPECT_FLOAT_EQ(rig.camera.shakeAmplitude(), 4);
    EXPECT_FLOAT_EQ(second.shakeAmplitude(), 4);
    EXPECT_EQ(off.shakeAmplitude(), 0);
}

}  // namespace
