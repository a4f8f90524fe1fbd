// The might meter on its own: taps, drain, limits and the strike, stepped
// frame by frame at a chosen frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "might/CharacterMight.h"
#include "might/MightGameManager.h"
#include "support/key_feed.h"
#include "types/register_all.h"

namespace {

// A figure, the input sampler and a disabled match manager (it only takes
// the outcome: a win stores progress, a loss does not).
class Meter {
public:
    explicit Meter(double fps = 60) : frame_(1.0 / fps) {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        world.createObject("Controls").addComponent<ControlsManager>();
        auto& match = world.createObject("Match").addComponent<MightGameManager>();
        match.setEnabled(false);
        might = &world.createObject("Figure").addComponent<CharacterMight>();
        match.characterMight = engine::Ref<CharacterMight>(might);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(frame_);
    }
    // Keys that go down together in one frame, released before the next.
    void Tap(const std::vector<std::string>& keys) {
        input.then([keys](engine::Input& in) {
            for (const auto& k : keys) in.pressKey(k);
        });
        Step();
        input.then([keys](engine::Input& in) {
            for (const auto& k : keys) in.releaseKey(k);
        });
    }
    void Hold(const std::string& key) {
        input.then([key](engine::Input& in) { in.pressKey(key); });
    }
    bool Won() { return world.settings().hasKey("LevelsUnlocked"); }
    bool Finished() const { return might->playerMightState == PlayerMightState::Finish; }
    double Now() const { return world.time().unscaledTime(); }

    engine::World world;
    engine::LogCapture log;
    KeyFeed& input = world.system<KeyFeed>();
    CharacterMight* might = nullptr;

private:
    double frame_;
};

TEST(MightMeter, StrikeBreaksExactlyWhenTheMeterReachesTheLimit) {
    struct Case {
        const char* name;
        float pullmeter;
        float limit;
        bool breaks;
    };
    const Case cases[] = {
        {"empty meter, default limit", 0, 1, false},
        {"empty meter, small limit", 0, 0.05f, false},
        {"empty meter, limit 0", 0, 0, true},
        {"empty meter, negative limit", 0, -0.5f, true},
        {"meter equal to the limit", 5, 0.5f, true},
        {"meter just below the limit", 4.99f, 0.5f, false},
        {"full meter, default limit", 10, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meter m;
        // No drain, so the meter holds the value set here.
        m.might->pullremovemin = m.might->pullremovemax = 0;
        m.might->pullmeter = c.pullmeter;
        m.might->mightlimited = c.limit;
        m.Hold("Space");  // block held from the first frame
        m.Step();
        EXPECT_TRUE(m.Finished());
        EXPECT_EQ(m.Won(), c.breaks);
    }
}

TEST(MightMeter, StaysWithinItsRangeUnderAnyTapping) {
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        Meter m(fps);
        float highest = 0;
        for (int i = 0; i < static_cast<int>(fps * 5); ++i) {
            m.Tap({"Z", "X", "N", "M"});
            ASSERT_GE(m.might->pullmeter, 0.0f);
            ASSERT_LE(m.might->pullmeter, 10.0f);
            ASSERT_LE(m.might->mightfield, 1.0f);
            highest = std::max(highest, m.might->pullmeter);
        }
        // At its cap after a tapped step; a step without a tap may follow in the same frame.
        EXPECT_GE(highest, 9.8f) << "tapping every frame fills the meter";
        m.Step(static_cast<int>(fps * 6));
        EXPECT_EQ(m.might->pullmeter, 0.0f) << "the drain stops at empty";
        EXPECT_EQ(m.might->mightfield, 0.0f);
    }
}

TEST(MightMeter, FullMeterDrainsToEmptyInAbout465Seconds) {
    Meter m;
    m.might->pullmeter = 10;
    const double start = m.Now();
    while (m.might->pullmeter > 0 && m.Now() - start < 10) m.Step();
    // 0.6 x meter per second down to a sixth (about 3.0 s), then 1 unit per second (1.7 s).
    EXPECT_NEAR(m.Now() - start, 4.65, 0.05);
}

TEST(MightMeter, ControlsPressedTogetherCountOnce) {
    Meter one, four;
    one.Tap({"Z"});
    four.Tap({"Z", "X", "N", "M"});
    one.Step();
    four.Step();
    EXPECT_GT(one.might->pullmeter, 0.0f);
    EXPECT_FLOAT_EQ(four.might->pullmeter, one.might->pullmeter);
    EXPECT_EQ(one.might->playerMightState, PlayerMightState::Loading) << "counted in the next step";
    one.Step();
    EXPECT_EQ(one.might->playerMightState, PlayerMightState::Idle) << "and in no later one";
}

// The gain of a tap must not depend on the display: at 30 fps the old rule
// counted each tap in two fixed steps, at 120 and 144 fps it lost the taps
// of frames that ran no fixed step.
TEST(MightMeter, SameRhythmGivesTheSameMeterAtAnyFrameRate) {
    const double kTapEvery = 0.125;  // 8 taps per second
    const double kUntil = 3.06;      // just after the tap at 3.0 s has been counted
    std::vector<float> meters;
    for (double fps : {30.0, 60.0, 120.0, 144.0}) {
        Meter m(fps);
        double nextTap = kTapEvery;
        int taps = 0;
        while (m.Now() < kUntil) {
            if (m.Now() + 1.0 / fps >= nextTap - 1e-9) {
                m.Tap({"Z"});
                nextTap += kTapEvery;
                ++taps;
            } else {
                m.Step();
            }
        }
        EXPECT_EQ(taps, 24) << fps << " fps";
        meters.push_back(m.might->pullmeter);
    }
    // One tap adds 20 / 60 = 0.33 units; the runs differ by far less.
    for (std::size_t i = 1; i < meters.size(); ++i) EXPECT_NEAR(meters[i], meters[1], 0.05);
    EXPECT_GT(meters[1], 2.0f) << "8 taps per second settle above a fifth of the meter";
}

// The hold-to-tap assist: a held punch control fills the meter at the set
// rate whatever else is pressed; without the assist a hold is one tap.
TEST(MightMeter, HoldingWithTheAssistFillsAtItsFixedRate) {
    struct Case {
        const char* what;
        bool assist;
        bool tapOthers;
        float meter;  // meter units after 30 frames
    };
    // The hold seen in frame 1 fills from frame 2's fixed step: 29 steps of
    // (4 filled - 1 drained, below a sixth of the meter) units per second.
    const float held = (4.0f - 1.0f) * 29 / 60;
    const Case cases[] = {
        {"assist, holding", true, false, held},
        {"assist, holding and tapping the others", true, true, held},
        {"no assist, holding", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Meter m;
        m.world.settings().setInt("might_assist", c.assist ? 1 : 0);
        m.Hold("Z");
        for (int i = 0; i < 30; ++i) {
            if (c.tapOthers)
                m.Tap({"X", "N", "M"});
            else
                m.Step();
        }
        EXPECT_NEAR(m.might->pullmeter, c.meter, 1e-4f);
        EXPECT_EQ(m.might->assisted, c.assist);
    }
}

TEST(MightMeter, AfterTheStrikeNothingChanges) {
    Meter m;
    m.might->mightlimited = 0;
    for (int i = 0; i < 20; ++i) m.Tap({"Z"});
    m.might->CheckBroke();
    ASSERT_TRUE(m.Finished());
    const float meter = m.might->pullmeter;
    const float field = m.might->mightfield;
    m.world.settings().deleteKey("LevelsUnlocked");
    m.Hold("Space");
    for (int i = 0; i < 30; ++i) m.Tap({"X"});
    m.might->CheckBroke();
    EXPECT_EQ(m.might->pullmeter, meter);
    EXPECT_EQ(m.might->mightfield, field);
    EXPECT_EQ(m.might->playerMightState, PlayerMightState::Finish);
    EXPECT_FALSE(m.Won()) << "a second strike won again";
}

TEST(MightMeter, TapsWhilePausedDoNotCount) {
    Meter m;
    m.world.time().setTimeScale(0);
    for (int i = 0; i < 30; ++i) m.Tap({"Z"});
    m.world.time().setTimeScale(1);
    m.Step(2);
    EXPECT_EQ(m.might->pullmeter, 0.0f) << "taps made during the pause landed on resume";
}

}  // namespace
