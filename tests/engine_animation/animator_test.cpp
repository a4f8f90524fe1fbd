/*
 * Checks how an animator finds states by name or hash, keeps their time and fades between them,
 * mostly with states that have no clip, so that only this bookkeeping is seen. SetUp gives the
 * animator three layers; each test then plays or cross-fades, steps the world in 1/8 s frames and
 * reads back the hash, time and fade flag of a layer. Requests that cannot be met are judged by
 * the fixture's log, so a count covers what was logged since the last clear. Setting a new
 * controller puts the layers back to their default states, which tests use to start over.
 */
#include <cmath>

#include "anim_fixture.h"
#include "engine/core/scene_event.h"

namespace animtest {
namespace {

using engine::animHash;

// Layers as the fighter's: "Idle" on every layer, "Death" on two.
std::vector<LayerDef> fighterLayers() {
    // A layer without a named default starts in its first state. "Block" lists "Idle" first but
    // names "Block" as its default, so the two rules give different results here.
    return {{"Base", {{"Idle"}, {"Death"}}},
            {"Arms", {{"Idle"}, {"Punch_Left"}, {"Death"}}},
            {"Block", {{"Idle"}, {"Block"}}, "Block"}};
}

class Resolution : public AnimTest {
public:
    void SetUp() override {
        AnimTest::SetUp();
        animator->controller = makeController(fighterLayers());
    }
    // One hash per layer, in layer order, so a test can compare all three layers at once and
    // notice a change on the wrong one.
    std::vector<int> playing() const {
        return {animator->currentStateHash(0), animator->currentStateHash(1),
                animator->currentStateHash(2)};
    }
};

TEST(AnimHash, IsFnv1a32AsAnInt) {
    // Fixed values: hashes kept in content and saved replays must never change.
    EXPECT_EQ(animHash(""), static_cast<int>(2166136261u));
    // One byte shows both steps: 2166136261 xor 0x61, times 16777619, modulo 2^32 gives
    // 0xe40c292c. That is above the largest int, so the stored hash is negative; the cast keeps
    // the bits.
    EXPECT_EQ(animHash("a"), static_cast<int>(0xe40c292cu));
    // The layer is part of the hashed text, so states with the same short name on two layers stay
    // apart.
    EXPECT_NE(animHash("Arms.Idle"), animHash("Block.Idle"));
}

TEST_F(Resolution, EachLayerStartsInItsDefaultState) {
    EXPECT_EQ(playing(), (std::vector<int>{animHash("Base.Idle"), animHash("Arms.Idle"),
                                           animHash("Block.Block")}));
    EXPECT_EQ(animator->layerCount(), 3);
    EXPECT_EQ(animator->layerIndex("Block"), 2);
    EXPECT_EQ(animator->layerIndex("Legs"), -1);
    // Layers run from 0 to 2 here, so 3 is the first index out of range; it gives 0, not an error.
    EXPECT_EQ(animator->currentStateHash(3), 0) << "a bad layer plays nothing";
}

TEST_F(Resolution, AHiddenAnimatorStartsOverWhenShownAgain) {
    animator->play("Arms.Punch_Left");
    // Moves the state's time off 0, so the 0 read after showing the object proves a restart and
    // not merely an unplayed state.
    world.step(kDt);
    // A pooled attack is hidden and shown again: its clip must replay from the start.
    animator->object().setActive(false);
    animator->object().setActive(true);
    // Read without a step in between: the default state must be back as soon as the object is
    // shown.
    EXPECT_EQ(playing()[1], animHash("Arms.Idle"));
    EXPECT_EQ(animator->currentStateTime(1), 0.0f);
    // Only disabling does the same.
    animator->play("Arms.Punch_Left");
    animator->setEnabled(false);
    animator->setEnabled(true);
    EXPECT_EQ(playing()[1], animHash("Arms.Idle"));
}

TEST_F(Resolution, NamesAndHashesFindTheirLayer) {
    struct Case {
        const char* name;
        int layer;
        int expectLayer;
        const char* expectFull;
    };
    const Case cases[] = {
        {"Arms.Punch_Left", -1, 1, "Arms.Punch_Left"},  // full name, any layer
        {"Arms.Punch_Left", 1, 1, "Arms.Punch_Left"},   // full name with its layer
        {"Punch_Left", -1, 1, "Arms.Punch_Left"},       // short name, the layer holding it
        {"Idle", 1, 1, "Arms.Idle"},                    // short name within the given layer
        {"Idle", 2, 2, "Block.Idle"},
        {"Death", -1, 0, "Base.Death"},  // several layers hold it: the first
        {"Death", 1, 1, "Arms.Death"},
    };
    for (bool byHash : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on layer " + std::to_string(c.layer) +
                         (byHash ? " by hash" : " by name"));
            animator->controller = makeController(fighterLayers());  // a fresh controller rebinds
            // Taken after the new controller, so it holds the three defaults. For "Death" on layer
            // -1 only slot 0 is then replaced, giving Base.Death, Arms.Idle and Block.Block.
            auto before = playing();
            if (byHash)
                animator->play(animHash(c.name), c.layer);
            else
                animator->play(c.name, c.layer);
            before[c.expectLayer] = animHash(c.expectFull);
            EXPECT_EQ(playing(), before) << "only the state's own layer changes";
        }
    }
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(Resolution, AnUnknownStateLogsOneErrorAndChangesNothing) {
    struct Case {
        const char* name;
        int layer;
    };
    // Besides names that exist nowhere, these cover a short name on a layer without it, full names
    // that contradict the given layer, and a layer index past the end. None may fall back to
    // another layer.
    const Case cases[] = {{"Arms.Kick", -1}, {"Kick", -1},      {"Punch_Left", 2},
                          {"Arms.Idle", 2},  {"Block.Idle", 0}, {"Idle", 7}};
    // Puts layer 1 in a state other than its default, at 0.375 s after three frames, so a failed
    // request that reset the layer or its time would show.
    animator->play("Arms.Punch_Left");
    steps(3);
    const auto before = playing();
    const float time = animator->currentStateTime(1);
    for (bool byHash : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byHash ? " by hash" : " by name"));
            // Cleared for each case, so the count of 1 and lines()[0] belong to this request
            // alone.
            log.clear();
            if (byHash)
                animator->crossFade(animHash(c.name), 0.5f, c.layer);
            else
                animator->crossFade(c.name, 0.5f, c.layer);
            ASSERT_EQ(log.errorCount(), 1);
            const std::string& line = log.lines()[0].text;
            EXPECT_NE(line.find("Boss"), std::string::npos) << line;
            EXPECT_NE(line.find("test/controller"), std::string::npos) << line;
            // A hash cannot be turned back into a name, so the name is required in the message
            // only when the caller gave one.
            if (!byHash) {
                EXPECT_NE(line.find(c.name), std::string::npos) << line;
            }
            EXPECT_EQ(playing(), before);
            EXPECT_FALSE(animator->isInTransition(1));
            EXPECT_FLOAT_EQ(animator->currentStateTime(1), time) << "the playing state goes on";
        }
    }
    log.clear();
    // A name the table has not used, so the first of the five calls is the one that logs and the
    // other four must stay silent.
    for (int i = 0; i < 5; ++i) animator->play("Arms.Uppercut");
    EXPECT_EQ(log.errorCount(), 1) << "a state played every frame must not flood the log";
}

TEST_F(Resolution, NoControllerIsOneErrorNotACrash) {
    animator->controller = {};
    animator->play("Arms.Idle");
    animator->setBool("Gun", true);
    steps(2);
    EXPECT_EQ(animator->currentStateHash(0), 0);
    EXPECT_FALSE(animator->getBool("Gun"));
    // One line for the play, the setBool and both steps together, not one for each.
    EXPECT_EQ(log.count("no controller"), 1);
}

TEST_F(Resolution, CrossFadeReportsItsDestinationAtOnce) {
    animator->crossFade("Arms.Punch_Left", 0.5f);
    EXPECT_EQ(animator->currentStateHash(1), animHash("Arms.Punch_Left"))
        << "the boss compares this before its next move: it must not wait for the fade";
    EXPECT_TRUE(animator->isInTransition(1));
    steps(3);
    EXPECT_TRUE(animator->isInTransition(1));
    steps(1);
    EXPECT_FALSE(animator->isInTransition(1)) << "0.5 s of fade is over after four 1/8 s frames";
    animator->crossFade("Arms.Idle", 0.0f);
    EXPECT_FALSE(animator->isInTransition(1)) << "0 s is an immediate switch";
}

TEST_F(Resolution, SpeedsScaleStateTime) {
    // The third value of a state is its speed, which multiplies the animator's own speed.
    animator->controller = makeController({{"Base", {{"Idle"}, {"Run", nullptr, 2.0f}}}});
    animator->play("Run");
    steps(4);
    EXPECT_FLOAT_EQ(animator->currentStateTime(0), 1.0f) << "state speed 2 doubles 0.5 s";
    animator->setSpeed(0.5f);
    // Another 0.5 s at state speed 2 and animator speed 0.5 adds 0.5 s, so the time goes from 1.0
    // to 1.5.
    steps(4);
    EXPECT_FLOAT_EQ(animator->currentStateTime(0), 1.5f);
    animator->setSpeed(0.0f);
    animator->crossFade("Idle", 0.25f);
    // Ten frames are 1.25 s, five times the length of the fade, so a fade that ignored the
    // animator's speed would be over.
    steps(10);
    EXPECT_FLOAT_EQ(animator->currentStateTime(0), 0.0f) << "speed 0 freezes the state";
    EXPECT_TRUE(animator->isInTransition(0)) << "and its fade";
    animator->setSpeed(1.0f);
    world.time().setTimeScale(0.5);
    // Four frames at time scale 0.5 are 0.25 s. The state was frozen at 0, so that is its whole
    // time.
    steps(4);
    EXPECT_FLOAT_EQ(animator->currentStateTime(0), 0.25f) << "animators run in scaled time";
}

TEST_F(Resolution, ParametersAndSceneOperations) {
    animator->controller = makeController(fighterLayers(), {"Gun"});
    EXPECT_TRUE(animator->hasParameter("Gun"));
    EXPECT_FALSE(animator->getBool("Gun"));
    std::string error;
    // Operations are called by name with untyped values, so this also checks that the names and
    // argument types are exposed, not just the C++ methods.
    engine::Value setArgs[] = {std::string("Gun"), true};
    ASSERT_TRUE(engine::SceneEvent::call(*boss, animator, "SetBool", setArgs, error)) << error;
    EXPECT_TRUE(animator->getBool("Gun"));
    engine::Value playArgs[] = {std::string("Arms.Punch_Left")};
    ASSERT_TRUE(engine::SceneEvent::call(*boss, animator, "Play", playArgs, error)) << error;
    EXPECT_EQ(animator->currentStateHash(1), animHash("Arms.Punch_Left"));

    animator->setFloat("Missing", 1.0f);
    EXPECT_EQ(log.count("no parameter 'Missing'"), 1);
    EXPECT_FALSE(animator->hasParameter("Missing"));
}

TEST_F(Resolution, BadSpeedsFreezeInsteadOfRunningBackwards) {
    // A negative speed would rewind and refire events; NaN would spoil every pose.
    for (float bad : {-1.0f, std::nanf("")}) {
        SCOPED_TRACE(bad);
        animator->controller = makeController({{"Base", {{"Idle"}, {"Back", nullptr, bad}}}});
        // The pass before left a bad animator speed behind; without this reset the state speed
        // check would pass for the wrong reason.
        animator->setSpeed(1.0f);
        animator->play("Back");
        steps(2);
        // An exact compare catches both faults: a rewound time would be negative, and NaN equals
        // nothing, not even itself.
        EXPECT_EQ(animator->currentStateTime(0), 0.0f) << "state speed";
        // "Idle" has a normal speed, so from here only the animator's speed can stop the time.
        animator->play("Idle");
        animator->setSpeed(bad);
        steps(2);
        EXPECT_EQ(animator->currentStateTime(0), 0.0f) << "animator speed";
    }
}

}  // namespace
}  // namespace animtest
