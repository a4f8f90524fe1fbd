/*
 * Steps an animator in the middle of a cross-fade between two looping clips, whose tracks cover
 * position, a child's rotation, colour and sprite, and checks that the frames make no heap
 * allocation. Binding, buffer sizing and the start of the fade run before counting is switched on,
 * so the count covers the steady per-frame work alone.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "anim_fixture.h"
#include "engine/animation/animation_system.h"
#include "engine/render/sprite_renderer.h"

// Counts heap allocations while a test asks for it.
#include "support/counting_allocator.h"

namespace animtest {
namespace {

TEST_F(AnimTest, SteppingAFadingLoopingClipWithEventsDoesNotAllocate) {
    auto& probe = boss->addComponent<EventProbe>();
    boss->addComponent<engine::SpriteRenderer>();
    world.createObject("Head", boss);
    auto clip = [](float x) {
        auto c =
            makeClip(0.5f, true,
                     {track("", Property::Position, {{0.0f, glm::vec4(0)}, {0.5f, glm::vec4(x)}}),
                      track("Head", Property::Rotation, {{0.0f, glm::vec4(0, 0, x, 0)}}),
                      track("", Property::Color, {{0.0f, glm::vec4(1)}}),
                      track("", Property::Sprite, {{0.0f, glm::vec4(0)}})});
        c->tracks[3].keys[0].sprite = engine::Asset<engine::Sprite>(
            std::make_shared<engine::Sprite>(), "a sprite id longer than SSO");
        c->events = {{0.25f, "Hit", "1"}, {0.0f, "Step", ""}};
        return c;
    };
    animator->controller = makeController({{"Base", {{"A", clip(10)}, {"B", clip(-10)}}}});
    auto& system = world.system<engine::AnimationSystem>();
    steps(2);  // bound, buffers sized
    // Ten seconds outlast the counted frames, so the fade is still running at the last check.
    animator->crossFade("B", 10.0f);
    system.runPhase(engine::FramePhase::Animation, world);
    // Recording a hit must not grow the vector, or the test's own probe would be counted.
    probe.hits.reserve(64);

    testAlloc::allocations = 0;
    testAlloc::counting = true;
    for (int i = 0; i < 20; ++i) {
        world.time().beginFrame(kDt);
        system.runPhase(engine::FramePhase::Animation, world);
    }
    // Switched off before the checks, which may allocate themselves.
    testAlloc::counting = false;
    EXPECT_EQ(testAlloc::allocations, 0);
    EXPECT_GT(probe.hits.size(), 3u) << "events did fire meanwhile";
    EXPECT_TRUE(animator->isInTransition(0));
}

}  // namespace
}  // namespace animtest
