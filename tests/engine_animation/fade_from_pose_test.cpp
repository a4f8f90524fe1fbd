#include "anim_fixture.h"

namespace animtest {
namespace {

using glm::vec4;

std::shared_ptr<AnimationClip> holdX(float x) {
    return makeClip(1.0f, true, {track("", Property::Position, {{0.0f, vec4(x, 0, 0, 0)}})});
}

// Fades whose source is a pose on the object rather than a state's clip: a
// state that does not animate the property, or a fade cut short by another.
// Both must still run in a straight line from the pose they start at.
class FadeFromPose : public AnimTest {};

TEST_F(FadeFromPose, RunsLinearlyFromThePoseItStartsAt) {
    struct Case {
        const char* what;
        const char* first;  // played for 0.5 s first
        float firstFade;
        const char* last;       // then faded to over 0.5 s
        std::vector<float> xs;  // x after each 1/8 s frame of that fade
    };
    const Case cases[] = {
        // Blending from the object's x of the frame before gives 25, 62.5, 90.6 ...
        {"from a state without the track", "Plain", 0.0f, "Right", {25, 50, 75, 100}},
        // Dropping the half-done fade's source jumps from 50 to 75 first.
        {"cut short half way", "Right", 1.0f, "Left", {37.5f, 25, 12.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animator->controller =
            makeController({{"Base", {{"Left", holdX(0)}, {"Right", holdX(100)}, {"Plain"}}}});
        steps(1);
        animator->crossFade(c.first, c.firstFade);
        steps(4);
        animator->crossFade(c.last, 0.5f);
        for (float x : c.xs) {
            steps(1);
            EXPECT_FLOAT_EQ(boss->localPosition().x, x);
        }
        EXPECT_FALSE(animator->isInTransition(0));
    }
}

}  // namespace
}  // namespace animtest
