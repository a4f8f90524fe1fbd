/*
 * Plays small hand-made clips on a boss object and checks what they do to the scene: tracks that
 * set properties, the blend between two states, and events that call operations. Each test builds
 * a clip, puts it in a controller with a layer named "Base", then advances the world in fixed
 * steps and looks at the objects and the error log. A step is 0.125 s, so eight steps make one
 * pass of a 1 s clip, and many expected values are exact binary fractions that can be compared
 * without a tolerance.
 */
#include "anim_fixture.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"

namespace animtest {
namespace {

using glm::vec4;

// Every call makes a new Sprite, so a test must keep the handle it put into a key and compare
// against that one. A second call with the same id gives a different object.
engine::Asset<engine::Sprite> sprite(const char* id) {
    return engine::Asset<engine::Sprite>(std::make_shared<engine::Sprite>(), id);
}

float zDegrees(const glm::quat& q) {
    return engine::toEulerDegrees(q).z;
}

class ClipTracks : public AnimTest {
public:
    engine::SceneObject* arm = nullptr;
    engine::SceneObject* fist = nullptr;
    engine::SceneObject* flash = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::UIImage* image = nullptr;
    engine::UIText* text = nullptr;

    void SetUp() override {
        // Has to come first, because the objects below are hung under the boss that the base
        // fixture provides.
        AnimTest::SetUp();
        arm = &world.createObject("Arm", boss);
        fist = &world.createObject("Fist", arm);
        flash = &world.createObject("Flash", boss);
        // Starts hidden so that a track turning it on makes a visible change.
        flash->setActive(false);
        body = &boss->addComponent<engine::SpriteRenderer>();
        image = &world.createObject("Bar", boss).addComponent<engine::UIImage>();
        text = &world.createObject("Label", boss).addComponent<engine::UIText>();
    }
};

TEST_F(ClipTracks, EveryPropertyReachesItsObject) {
    // Track paths are relative to the boss: an empty path is the boss itself and "Arm/Fist" is a
    // grandchild. The order matters, since the lines below reach the two sprite tracks by index, 7
    // for the boss and 8 for the bar. The vec4 in their keys is just a filler, as those keys carry
    // a sprite instead.
    auto clip = makeClip(
        1.0f, false,
        {track("", Property::Position, {{0.0f, vec4(0)}, {1.0f, vec4(10, 20, 0, 0)}}),
         track("Arm", Property::Rotation, {{0.0f, vec4(0)}, {1.0f, vec4(0, 0, 90, 0)}}),
         track("Arm/Fist", Property::Scale, {{0.0f, vec4(1, 1, 1, 0)}, {1.0f, vec4(3, 3, 1, 0)}}),
         track("", Property::Color, {{0.0f, vec4(1, 1, 1, 1)}, {1.0f, vec4(1, 0, 0, 0)}}),
         track("Bar", Property::Color, {{0.0f, vec4(0, 0, 0, 1)}, {1.0f, vec4(0, 1, 0, 1)}}),
         track("Label", Property::Color, {{0.0f, vec4(0, 0, 1, 1)}}),
         track("Flash", Property::Active, {{0.0f, vec4(0)}, {0.5f, vec4(1)}}),
         track("", Property::Sprite, {{0.0f, vec4(0)}, {0.5f, vec4(0)}}),
         track("Bar", Property::Sprite, {{0.0f, vec4(0)}})});
    const auto a = sprite("a"), b = sprite("b");
    clip->tracks[7].keys[0].sprite = a;
    clip->tracks[7].keys[1].sprite = b;
    clip->tracks[8].keys[0].sprite = b;
    animator->controller = makeController({{"Base", {{"Idle"}, {"Hit", clip}}}});
    animator->play("Hit");

    // A quarter of the way through, position x is 10 * 0.25 = 2.5, the scale is 1 + 2 * 0.25 = 1.5
    // and the fading colour channels are at 0.75. The label has a single key, which holds for the
    // whole clip.
    steps(2);  // 0.25 s
    EXPECT_EQ(boss->localPosition(), glm::vec3(2.5f, 5.0f, 0.0f));
    EXPECT_NEAR(zDegrees(arm->localRotation()), 22.5f, 1e-3f);
    EXPECT_EQ(fist->localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
    EXPECT_EQ(body->color, (engine::Color{1, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(image->color, (engine::Color{0, 0.25f, 0, 1}));
    EXPECT_EQ(text->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_TRUE(body->sprite == a);
    EXPECT_TRUE(image->sprite == b);

    // The second keys sit at exactly 0.5 s, so a key counts from its own time on, not from the
    // frame after.
    steps(2);  // 0.5 s: the switching tracks switch
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(body->sprite == b);

    steps(8);  // past the end of a clip that does not loop: it holds its last pose
    EXPECT_EQ(boss->localPosition(), glm::vec3(10, 20, 0));
    EXPECT_NEAR(zDegrees(arm->localRotation()), 90.0f, 1e-3f);
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(ClipTracks, ALoopingClipWraps) {
    animator->controller = makeController(
        {{"Base",
          {{"Bob", makeClip(1.0f, true,
                            {track("", Property::Position,
                                   {{0.0f, vec4(0)}, {1.0f, vec4(8, 0, 0, 0)}})})}}}});
    // No play() is needed: the layer's first state starts by itself. 1.25 s wraps to 0.25 s into
    // the second pass, and 8 * 0.25 = 2.
    steps(10);  // 1.25 s
    EXPECT_FLOAT_EQ(boss->localPosition().x, 2.0f);
}

TEST_F(ClipTracks, CrossFadeBlendsBothStates) {
    // Every track has one key, so each pose is constant and any change seen during the fade comes
    // from the blend, not from the clips' own movement.
    auto pose = [](float x, float z, float active, float s) {
        return makeClip(1.0f, true,
                        {track("", Property::Position, {{0.0f, vec4(x, 0, 0, 0)}}),
                         track("Arm", Property::Rotation, {{0.0f, vec4(0, 0, z, 0)}}),
                         track("Flash", Property::Active, {{0.0f, vec4(active)}}),
                         track("", Property::Sprite, {{0.0f, vec4(s)}})});
    };
    auto from = pose(0, 0, 0, 0), to = pose(10, 90, 1, 0);
    const auto a = sprite("a"), b = sprite("b");
    // The sprite track is the fourth in the pose, hence index 3. The extra fist track is appended
    // later so that this index stays right.
    from->tracks[3].keys[0].sprite = a;
    to->tracks[3].keys[0].sprite = b;
    // Only the destination moves the fist: it eases there from where it is.
    to->tracks.push_back(track("Arm/Fist", Property::Position, {{0.0f, vec4(4, 0, 0, 0)}}));
    animator->controller = makeController({{"Base", {{"From", from}, {"To", to}}}});
    // Gives "From" a frame to become the current state, so the fade has something to start from.
    steps(1);
    animator->crossFade("To", 1.0f);

    std::vector<float> xs, zs;
    std::vector<bool> shown, spriteB;
    for (int i = 0; i < 8; ++i) {
        steps(1);
        xs.push_back(boss->localPosition().x);
        zs.push_back(zDegrees(arm->localRotation()));
        shown.push_back(flash->activeSelf());
        spriteB.push_back(body->sprite == b);
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The fade lasts 1 s and each step adds an eighth. At i = 3 the weight is 0.5: x is 5, and
        // the flash and the sprite must already belong to the destination, because the half itself
        // counts as switched.
        const float w = (i + 1) / 8.0f;
        EXPECT_FLOAT_EQ(xs[i], 10 * w) << "vectors blend linearly";
        EXPECT_EQ(shown[i], w >= 0.5f) << "active switches at the blend's half";
        EXPECT_EQ(spriteB[i], w >= 0.5f) << "sprites switch at the blend's half";
    }
    EXPECT_NEAR(zs[3], 45.0f, 0.5f) << "rotations blend half way";
    EXPECT_NEAR(zs[7], 90.0f, 1e-3f);
    EXPECT_EQ(fist->localPosition(), glm::vec3(4, 0, 0)) << "the fade ends on the destination";
}

TEST_F(ClipTracks, MissingTargetsAreOneErrorEach) {
    // "Tail" names an object that does not exist, while "Arm" exists but has nothing with a
    // colour. Both faults recur on every frame, so five steps also check that each is logged once.
    animator->controller = makeController(
        {{"Base",
          {{"Idle", makeClip(1.0f, true,
                             {track("Tail", Property::Position, {{0.0f, vec4(1)}}),
                              track("Arm", Property::Color, {{0.0f, vec4(1)}}),
                              track("", Property::Position, {{0.0f, vec4(5, 0, 0, 0)}})})}}}});
    steps(5);
    EXPECT_EQ(log.count("'Tail'"), 1);
    EXPECT_EQ(log.count("no SpriteRenderer, UIImage, UIText or TextRenderer"), 1);
    EXPECT_EQ(boss->localPosition().x, 5.0f) << "the other tracks still play";
}

TEST_F(ClipTracks, ColourAndSpriteTracksFollowTheRenderersAnObjectHasNow) {
    // The renderer a track sets is remembered between frames: one added or
    // destroyed later must still be the one that gets the values.
    auto clip = makeClip(1.0f, true,
                         {track("Label", Property::Color, {{0.0f, vec4(0, 1, 0, 1)}}),
                          track("Label", Property::Sprite, {{0.0f, vec4(0)}})});
    const auto a = sprite("a");
    clip->tracks[1].keys[0].sprite = a;
    animator->controller = makeController({{"Base", {{"Idle", clip}}}});
    steps(1);
    EXPECT_EQ(text->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(log.count("sets the sprite of 'Boss/Label'"), 1) << "a text shows no sprite";

    // The new image shadows the fixture's member of the same name, which belongs to the bar and
    // plays no part here.
    engine::SceneObject& label = text->object();
    auto& image = label.addComponent<engine::UIImage>();
    steps(1);
    EXPECT_EQ(image.color, (engine::Color{0, 1, 0, 1})) << "an image comes before a text";
    EXPECT_TRUE(image.sprite == a);

    // Both colours are cleared so that a colour found after the step must have been written during
    // it, and not left over from before.
    text->color = {};
    image.color = {};
    world.destroy(image);
    steps(1);  // still there this frame, but no longer the renderer
    EXPECT_EQ(text->color, (engine::Color{0, 1, 0, 1}));
    // With the image gone the sprite track has no target again, yet the count stays at the one
    // error from the first step.
    EXPECT_EQ(log.errorCount(), 1);
}
class ClipEvents : public AnimTest {
public:
    EventProbe* probe = nullptr;
    // The probe sits on the boss, the object with the animator, and records the calls that the
    // clip's events make.
    void SetUp() override {
        AnimTest::SetUp();
        probe = &boss->addComponent<EventProbe>();
    }
    // A clip of 1 s with "Step" at 0 and "Hit"(3) at 0.5 s.
    void useClip(bool loop) {
        auto clip = makeClip(1.0f, loop);
        clip->events = {{0.0f, "Step", ""}, {0.5f, "Hit", "3"}};
        // "Idle" comes first, so the layer rests there and the events wait until a test plays
        // "Attack".
        animator->controller = makeController({{"Base", {{"Idle"}, {"Attack", clip}}}});
    }
};

TEST_F(ClipEvents, EachEventFiresOncePerPass) {
    struct Case {
        bool loop;
        std::vector<double> frames;
        int steps;
        std::size_t hits;
    };
    // In the looping case of 16 frames the clip runs 2 s: "Step" fires at 0, 1 and 2 s, as the end
    // of the second pass is already the start of a third, and "Hit" at 0.5 and 1.5 s. The single
    // frame of 2.25 s crosses the same moments and must give the same counts. The last two cases
    // guard the frame border, where an event could be lost or fired twice.
    const Case cases[] = {
        {false, std::vector<double>(40, kDt), 1, 1},  // a clip that ends fires once
        {true, std::vector<double>(16, kDt), 3, 2},   // 2 s of loops: starts at 0, 1, 2
        {true, {2.25}, 3, 2},                         // one huge frame still fires each pass
        {true, {0.5}, 1, 1},                          // an event exactly on the frame's end
        {true, {0.49, 0.02}, 1, 1},                   // and one just inside the next frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << ", first frame " << c.frames[0]);
        useClip(c.loop);
        // The probe is shared by all cases, so its counts are cleared before the clip is played
        // again.
        probe->steps = 0;
        probe->hits.clear();
        animator->play("Attack");
        for (double dt : c.frames) world.step(dt);
        EXPECT_EQ(probe->steps, c.steps);
        EXPECT_EQ(probe->hits.size(), c.hits);
        // EXPECT does not stop the test, so a case that recorded no hits must not read the first
        // one.
        if (!probe->hits.empty()) {
            EXPECT_EQ(probe->hits[0], 3) << "the argument arrives";
        }
    }
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(ClipEvents, AnEventAtZeroFiresWhenTheStateStarts) {
    useClip(false);
    // At speed 0 the clip's time never moves, so the event at 0 must come from the state being
    // entered and not from time passing over it. The "Hit" at 0.5 s is never reached.
    animator->setSpeed(0.0f);
    animator->play("Attack");
    steps(3);
    EXPECT_EQ(probe->steps, 1) << "even frozen, the state has started";
    animator->play("Attack");
    steps(1);
    EXPECT_EQ(probe->steps, 2) << "playing the state again starts it again";
    EXPECT_TRUE(probe->hits.empty());
}

TEST_F(ClipEvents, AMissingOperationIsOneErrorAndTheRestGoesOn) {
    auto clip = makeClip(1.0f, true);
    clip->name = "boss_attack";
    // Two events are broken in different ways: no operation is called "Roar", and the first "Hit"
    // passes a text where a number is wanted. The last one is valid and must fire in each of the
    // three passes, which gives the three 2s below.
    clip->events = {{0.25f, "Roar", ""}, {0.5f, "Hit", "\"loud\""}, {0.75f, "Hit", "2"}};
    animator->controller = makeController({{"Base", {{"Attack", clip}}}});
    steps(24);  // three loops
    EXPECT_EQ(log.errorCount(), 2) << "one line per broken event, not per loop";
    EXPECT_EQ(log.count("Roar"), 1);
    EXPECT_EQ(log.count("boss_attack"), 2);
    EXPECT_EQ(probe->hits, (std::vector<int>{2, 2, 2}));
}

TEST_F(ClipEvents, AnEventThatPlaysAnotherStateEndsTheOldPass) {
    // Step() at 0.25 s plays "Idle": the old clip's later events must not fire.
    auto clip = makeClip(1.0f, false);
    clip->events = {{0.25f, "Play", "\"Idle\""}, {0.5f, "Hit", "1"}};
    animator->controller = makeController({{"Base", {{"Attack", clip}, {"Idle"}}}});
    animator->play("Attack");
    // One step covers the whole clip, so both events fall within the same frame. With small steps
    // the state would already have changed before 0.5 s, and the test would not show that the
    // remaining events of a frame are dropped.
    world.step(1.0);
    EXPECT_EQ(animator->currentStateHash(0), engine::animHash("Base.Idle"));
    EXPECT_TRUE(probe->hits.empty());
}

}  // namespace
}  // namespace animtest
