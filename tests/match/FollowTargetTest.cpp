/*
 * Checks how a FollowTarget moves its object towards, or pins it to, another one. A table of cases
 * sets up a follower and a target, steps a single frame and compares place and turn with values
 * worked out by hand. A second test builds a scene from JSON without a target, to see that the
 * missing field is reported by the scene builder and that the follower then stays still and
 * silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "engine/content/json_file.h"
#include "engine/content/scene_builder.h"
#include "engine/core/math.h"
#include "match/FollowTarget.h"
#include "support/case_printer.h"

namespace {

// One starting situation and where the follower must be a single frame later.
struct FollowCase {
    const char* name;
    // Units per second. Above 0 the follower glides: 300 is 5 units a frame, and towards (30, 40),
    // which is 50 units away, that gives (3, 4). At 0 or below it is pinned to its goal at once.
    float speed;
    glm::vec3 start;
    glm::vec3 target;
    // Added to the target's position to give the goal: a target at x 9 with an offset of 1 means a
    // goal at x 10. From 9.5 that is half a unit, less than a step of 1, so the follower must land
    // on 10 and not overshoot to 10.5.
    glm::vec3 offset;
    // At 0 no time passes, so a glide must not move.
    float timeScale;
    glm::vec3 expected;
    // Only pinning takes over the target's rotation, and a glide leaves the follower's own.
    bool copiesRotation;
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class Following : public ::testing::TestWithParam<FollowCase> {};

TEST_P(Following, OneFrameMovesAsTheCaseSays) {
    const FollowCase& c = GetParam();
    MatchTestWorld t;
    engine::SceneObject& target = t.world.createObject("Target");
    target.setPosition(c.target);
    // The target is turned by 30 degrees and the follower by -10, so the angle read afterwards
    // shows which of the two rotations the follower has.
    target.setRotation(engine::eulerDegrees(0, 0, 30));
    engine::SceneObject& follower = t.world.createObject("Follower");
    follower.setPosition(c.start);
    follower.setRotation(engine::eulerDegrees(0, 0, -10));
    auto& follow = follower.addComponent<FollowTarget>();
    follow.target = &target;
    follow.offset = c.offset;
    follow.speed = c.speed;
    t.world.time().setTimeScale(c.timeScale);
    // A single step, so the distance covered is that of one frame. The case already on its goal
    // matters here: its direction has no length, and dividing by that would give a position that
    // is not a number.
    t.Step();

    const glm::vec3 p = follower.position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_EQ(p.z, c.expected.z) << "the glide forces depth 0 exactly";
    const float angle = engine::toEulerDegrees(follower.rotation()).z;
    // The follower's own -10 degrees read back as 350.
    EXPECT_NEAR(angle, c.copiesRotation ? 30.0f : 350.0f, 1e-3f);
}

// Speed 60 at 60 frames per second: a step of 1 unit per frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, Following,
    ::testing::Values(
        FollowCase{"GlideStepsAlongTheDirection",
                   300,
                   {0, 0, 0},
                   {30, 40, 0},
                   {0, 0, 0},
                   1,
                   {3, 4, 0},
                   false},
        FollowCase{"GlideShorterThanAStepLandsOnTheGoal",
                   60,
                   {9.5f, 2, 0},
                   {9, 2, 0},
                   {1, 0, 0},
                   1,
                   {10, 2, 0},
                   false},
        FollowCase{
            "GlideAlreadyOnTheGoalStays", 60, {4, 4, 0}, {4, 4, 0}, {0, 0, 0}, 1, {4, 4, 0}, false},
        FollowCase{
            "GlideIgnoresDepth", 60, {0, 0, 3}, {0.5f, 0, 7}, {0, 0, 5}, 1, {0.5f, 0, 0}, false},
        FollowCase{"GlideStandsStillWhilePaused",
                   60,
                   {0, 0, 0},
                   {10, 0, 0},
                   {0, 0, 0},
                   0,
                   {0, 0, 0},
                   false},
        FollowCase{"PinnedUsesEveryAxisAndTheRotation",
                   0,
                   {0, 0, 0},
                   {100, 50, 7},
                   {1, 2, 3},
                   1,
                   {101, 52, 10},
                   true},
        FollowCase{
            "NegativeSpeedPinsToo", -5, {0, 0, 0}, {-20, 5, 0}, {0, 0, 0}, 1, {-20, 5, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Building the scene names the missing target once; the follower then stays
// put without a word every frame.
TEST(FollowingWithoutTarget, StaysAndReportsOnce) {
    MatchTestWorld t;
    std::vector<std::string> parseErrors;
    // The scene sets a speed above 0, so the follower would glide if it had a target.
    auto doc = engine::parseContent(
        R"({"objects": [{"name": "Follower", "position": [1, 2, 3],
                         "components": {"FollowTarget": {"speed": 5}}}]})",
        "scenes/TEST.json", parseErrors);
    ASSERT_TRUE(doc);
    engine::BuildResult result;
    auto scene = engine::buildScene(*doc, "scenes/TEST.json", "TEST", -1, {}, result);
    // A required field without a value does not make the build fail: the result is still ok and
    // the gap is listed in `missing`.
    ASSERT_TRUE(scene && result.ok());
    EXPECT_EQ(result.missing,
              std::vector<std::string>{"scenes/TEST.json: Follower#FollowTarget: required field "
                                       "'target' is not set: the object stays where it is"});
    // Looked up before the scene is moved into the world, because `scene` is empty after that. The
    // object itself lives on in the world, so the pointer stays good.
    engine::SceneObject* follower = scene->find("Follower");
    t.world.replaceActiveScene(std::move(scene));
    t.Step(3);
    // The depth of 3 matters as well: a glide would have forced it to 0, so this shows that no
    // movement step ran at all.
    EXPECT_EQ(follower->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(t.log.errorCount(), 0);
}

}  // namespace
