/*
 * Runs the boss's speech bubbles frame by frame and checks when they appear, where they land, what
 * they say and when they hide. A DialogueManager copies a bubble template into a pool on the first
 * frame; StartScript() then starts the rhythm that shows pool bubbles, and StopScript() ends it.
 * The tests see no events from the manager: they compare each bubble's active flag with the frame
 * before. Settings that the copies should inherit must therefore be on the template before the
 * first step, while the timing fields can still change until StartScript().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "match/DialogueManager.h"
#include "match/SpeechLines.h"
#include "support/fight_pieces.h"

namespace {

// A dialogue manager with a pool of bubbles around a respawn point; records
// on which frame each bubble appears and disappears.
class Dialogue : public ::testing::Test {
protected:
    // The pool is built by the Step() at the end, so the template, the parent and the pool size
    // must be set before it. That step also counts, so tests start with frame at 1 and measure
    // from there.
    void SetUp() override {
        engine::World& w = t.world;
        respawn = &w.createObject("Respawn");
        respawn->setPosition({400, 300, 2});
        parent = &w.createObject("Bubbles");
        engine::SceneObject& templ = w.createObject("Bubble");
        templ.setActive(false);
        manager = &w.createObject("Dialogue").addComponent<DialogueManager>();
        manager->pointRespawn = respawn;
        manager->dialogueInstanceParent = parent;
        manager->dialogue = &templ.addComponent<DialogueAnim>();
        manager->maxDialogueEffect = 4;
        Step();  // builds the pool
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            t.Step();
            ++frame;
            const auto& list = manager->vfx_dialogue_list;
            // The pool can grow during a run. Growing the flags with false keeps the earlier
            // entries and lets a bubble that is new and already active count as shown on this
            // frame.
            wasActive.resize(list.size(), false);
            for (std::size_t k = 0; k < list.size(); ++k) {
                const bool active = list[k]->object().activeSelf();
                if (active && !wasActive[k]) shown.push_back({frame, k});
                if (!active && wasActive[k]) hidden.push_back({frame, k});
                wasActive[k] = active;
            }
        }
    }
    std::vector<int> ShownFrames() const {
        std::vector<int> out;
        for (const auto& e : shown) out.push_back(e.frame);
        return out;
    }

    // One change of a bubble's visibility: the frame after which it was seen and the bubble's
    // place in the pool list, which lets a hiding be matched with its showing.
    struct Event {
        int frame;
        std::size_t index;
    };

    MatchTestWorld t;
    engine::SceneObject* respawn = nullptr;
    engine::SceneObject* parent = nullptr;
    DialogueManager* manager = nullptr;
    int frame = 0;
    std::vector<bool> wasActive;
    std::vector<Event> shown;
    std::vector<Event> hidden;
};

TEST_F(Dialogue, RhythmThrowsTheFirstBubbleAfterTheDelayThenOneEvery31Frames) {
    const int started = frame;
    manager->StartScript();
    Step(400);
    // 3.5 s wait (210 frames), then 30 frames of 1/60 s add up to a little over
    // 0.5 s, and the frame that throws adds no time: 31 frames per bubble.
    ASSERT_GE(shown.size(), 4u);
    const std::vector<int> expected{started + 240, started + 271, started + 302, started + 333};
    // 400 frames hold more than four throws; the first four are compared, and the assertion above
    // guarantees that begin() + 4 exists.
    const std::vector<int> frames = ShownFrames();
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 4), expected);
    EXPECT_EQ(manager->maxDialogueEffect, 4) << "bubbles last 60 frames, so two at a time suffice";
}

TEST_F(Dialogue, BubblesLandAroundTheRespawnPointWithWholeOffsetsAndASmallTurn) {
    // Without delays the rhythm throws as fast as it can, which gives many random placements to
    // check. At 60 frames per bubble, the four of the initial pool could show only about 40 times
    // in 600 frames, so more than 200 showings also need a grown pool.
    manager->startDelayTime = 0;
    manager->delayedDialogue = 0;
    manager->StartScript();
    Step(600);
    ASSERT_GT(shown.size(), 200u);
    bool reachedEdgeX = false;
    for (const auto& ref : manager->vfx_dialogue_list) {
        const engine::SceneObject& b = ref->object();
        const glm::vec3 d = b.position() - respawn->position();
        EXPECT_EQ(b.parent(), parent);
        EXPECT_EQ(d.x, std::round(d.x));
        EXPECT_EQ(d.y, std::round(d.y));
        EXPECT_LE(std::abs(d.x), 60.0f);
        EXPECT_LE(std::abs(d.y), 50.0f);
        EXPECT_NEAR(d.z, 0.0f, 1e-4f);
        float angle = engine::toEulerDegrees(b.rotation()).z;
        // Euler angles may come back as 0 to 360, so a small turn to the negative side is brought
        // back first: 350 becomes -10.
        if (angle > 180) angle -= 360;
        EXPECT_GE(angle, -20.001f);
        EXPECT_LE(angle, 21.001f);
        // The bounds alone would also pass if every bubble landed near the middle; one offset
        // beyond 40 shows that the spread is really used.
        reachedEdgeX = reachedEdgeX || std::abs(d.x) > 40;
    }
    EXPECT_TRUE(reachedEdgeX);
}

TEST_F(Dialogue, StopScriptEndsTheRhythmWhileShownBubblesHideOneSecondAfterAppearing) {
    manager->StartScript();
    Step(275);  // two bubbles thrown (frames 241 and 272 after the start)
    ASSERT_EQ(shown.size(), 2u);
    // At this point the first bubble has been visible for 35 frames and the second for 4, and the
    // third is due only 302 frames after the start. Both must still hide on their own time, since
    // stopping the rhythm does not stop the bubbles.
    manager->StopScript();
    Step(300);
    EXPECT_EQ(shown.size(), 2u) << "no bubble after StopScript()";
    ASSERT_EQ(hidden.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(hidden[i].index, shown[i].index);
        EXPECT_EQ(hidden[i].frame - shown[i].frame, 60)
            << "busy for exactly one second of game time";
    }
}

TEST_F(Dialogue, PausedGameHoldsBubblesOnScreen) {
    manager->startDelayTime = 0;
    manager->StartScript();
    Step(40);
    ASSERT_EQ(shown.size(), 1u);
    t.world.time().setTimeScale(0);
    Step(300);
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(shown.size(), 1u) << "the rhythm counts scaled time too";
    t.world.time().setTimeScale(1);
    // The bubble had been up for roughly 10 frames before the pause, so about 50 remain and it
    // hides within these 60. A second one may appear meanwhile, but it is too young to hide, hence
    // exactly one.
    Step(60);
    EXPECT_EQ(hidden.size(), 1u);
}

// The bubbles of the pool take turns saying the lines, in order, whichever
// bubble is free; a bubble that shows no words still shows.
// A bubble template with words and its dialogue, throwing one every 0.2 s
// (several on screen at once) once its script starts.
struct WordsWorld {
    // No step runs in here, so a test can still change the template through lines before the first
    // t.Step() copies it into the pool. Afterwards lines points at the template's component, not
    // at those of the bubbles.
    explicit WordsWorld(std::vector<std::string> said, int pool) {
        engine::World& w = t.world;
        engine::SceneObject& parent = w.createObject("Bubbles");
        engine::SceneObject& templ = w.createObject("Bubble");
        templ.setActive(false);
        auto& words = w.createObject("Words", &templ).addComponent<engine::TextRenderer>();
        lines = &templ.addComponent<SpeechLines>();
        lines->text = &words;
        lines->lines = std::move(said);
        manager = &w.createObject("Dialogue").addComponent<DialogueManager>();
        manager->pointRespawn = &w.createObject("Respawn");
        manager->dialogueInstanceParent = &parent;
        manager->dialogue = &templ.addComponent<DialogueAnim>();
        manager->maxDialogueEffect = pool;
        manager->startDelayTime = 0;
        manager->delayedDialogue = 0.2f;
    }
    MatchTestWorld t;
    SpeechLines* lines = nullptr;
    DialogueManager* manager = nullptr;
};

// A throw every 0.2 s with bubbles that stay for a second puts about five on screen at once, so
// the pool of three has to grow. The turn must pass through old and new bubbles without skipping
// or repeating a line.
TEST(DialogueWords, BubblesSayTheLinesInTurnAcrossThePool) {
    WordsWorld ww({"Come on!", "Is that all?", "I will crush you!"}, 3);
    MatchTestWorld& t = ww.t;
    SpeechLines& lines = *ww.lines;
    DialogueManager& manager = *ww.manager;
    lines.repeatAfter = 0;  // the turn alone
    t.Step();
    manager.StartScript();
    // The pool readied each bubble's text for the longest line.
    std::vector<const char*> rooms;
    for (const auto& bubble : manager.vfx_dialogue_list) {
        const auto& text = bubble->object().child(0)->getComponent<engine::TextRenderer>()->text;
        EXPECT_GE(text.capacity(), lines.lines[2].size());
        rooms.push_back(text.data());
    }

    std::vector<std::string> said;
    std::vector<bool> was;
    for (int frame = 0; frame < 400; ++frame) {
        t.Step();
        const auto& pool = manager.vfx_dialogue_list;
        was.resize(pool.size(), false);
        for (std::size_t k = 0; k < pool.size(); ++k) {
            const bool active = pool[k]->object().activeSelf();
            if (active && !was[k]) {
                auto* text = pool[k]->object().child(0)->getComponent<engine::TextRenderer>();
                said.push_back(text->text);
                // Only the bubbles of the first pool had their buffers recorded. For those, an
                // unchanged data() pointer proves that setting a new line did not reallocate the
                // text.
                if (k < rooms.size()) {
                    EXPECT_EQ(text->text.data(), rooms[k]) << "its words moved";
                }
            }
            was[k] = active;
        }
    }
    ASSERT_GE(said.size(), 20u);
    ASSERT_GT(manager.maxDialogueEffect, 3) << "the pool grew, and the new bubbles join the turn";
    for (std::size_t i = 0; i < said.size(); ++i)
        EXPECT_EQ(said[i], lines.lines[i % 3]) << "bubble " << i;
}

// Bubbles that say their lines on the boss's voice, with a line said at
// most once in repeatAfter seconds.
TEST(DialogueWords, OneVoiceAtATimeSaysWhatTheBubbleShowsAndNoLineTwiceIn20s) {
    WordsWorld ww({"Come on!", "Is that all?"}, 2);
    MatchTestWorld& t = ww.t;
    engine::World& w = t.world;
    SpeechLines& lines = *ww.lines;
    DialogueManager& manager = *ww.manager;
    // Clips and lines match by index: the first clip is the voice of "Come on!", the second of "Is
    // that all?".
    lines.clips = {fightpieces::Clip("come_on", 1.0), fightpieces::Clip("is_that_all", 1.0)};
    auto& voice = w.createObject("Boss").addComponent<engine::AudioSource>();
    manager.voice = &voice;
    t.Step();
    // Clips made in code do not survive the pool's copy by asset name.
    for (const auto& bubble : manager.vfx_dialogue_list)
        bubble->getComponent<SpeechLines>()->clips = lines.clips;
    manager.StartScript();

    struct Said {
        double at;
        std::string words, heard;
    };
    std::vector<Said> said;
    std::vector<bool> was;
    // 30 seconds of game time: enough for both lines to return after 20 s, too short for a third
    // round at about 40 s.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        t.Step();
        const auto& pool = manager.vfx_dialogue_list;
        was.resize(pool.size(), false);
        for (std::size_t k = 0; k < pool.size(); ++k) {
            const bool active = pool[k]->object().activeSelf();
            if (active && !was[k]) {
                auto* text = pool[k]->object().child(0)->getComponent<engine::TextRenderer>();
                // Words and clip are read on the frame the bubble appears, so a voice that started
                // later than its bubble would leave heard empty or naming the previous clip.
                said.push_back(
                    {w.time().time(), text->text, voice.clip ? voice.clip->file : std::string()});
            }
            was[k] = active;
        }
    }
    ASSERT_EQ(said.size(), 4u) << "two lines, each again after 20 s";
    const char* heard[] = {"come_on", "is_that_all", "come_on", "is_that_all"};
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(said[i].words, lines.lines[i % 2]) << i;
        EXPECT_EQ(said[i].heard, heard[i]) << "the bubble shows what is heard";
    }
    // The second waits for the first line's voice (1 s), not the 0.2 s rhythm.
    EXPECT_GE(said[1].at - said[0].at, 1.0);
    EXPECT_GE(said[2].at - said[0].at, 20.0);
}

// Each StartScript() adds a rhythm of its own and replaces none. 245 frames include the first
// throw of both at 240 but not the next at 271, so two bubbles mean two rhythms. The 100 frames
// after the stop would cover three more throws of each, which shows that one StopScript() ends
// both.
TEST_F(Dialogue, StartScriptTwiceRunsTwoRhythmsUntilStopScript) {
    manager->StartScript();
    manager->StartScript();
    Step(245);
    EXPECT_EQ(shown.size(), 2u) << "both rhythms throw on the same frame";
    manager->StopScript();
    Step(100);
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
