// The tutorial's lesson: steps ticked off as the player does them, the
// controls of the device in use, and a returning player let through at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "menus/TutorialSteps.h"
#include "support/key_feed.h"
#include "support/temp_folder.h"
#include "types/register_all.h"

namespace {

constexpr double kTutorialFrame = 1.0 / 60;

// A world holding one tutorial, with counters for its two events. The listeners capture this, so a
// Lesson must stay where it was built.
struct Lesson {
    engine::World world;
    engine::LogCapture log;
    TutorialSteps* steps = nullptr;
    int completed = 0;
    int returning = 0;

    explicit Lesson(const std::filesystem::path& settings) {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        world.setSettings(std::make_unique<engine::Settings>(settings));
        world.createObject("Controls").addComponent<ControlsManager>().followLastInput = true;
        engine::SceneObject& root = world.createObject("Lesson");
        // The root stays inactive while the fields and listeners are filled in, so the lesson
        // starts with everything in place. The returning event comes on the first frame, and a
        // listener added after that would miss it.
        root.setActive(false);
        steps = &root.addComponent<TutorialSteps>();
        // The order of the names matters, as the children are picked up by index just below.
        for (const char* name : {"Keys", "Touch", "Pad"}) world.createObject(name, &root);
        steps->ui_keys = root.child(0);
        steps->ui_touch = root.child(1);
        steps->ui_pad = root.child(2);
        for (int i = 0; i < TutorialSteps::StepCount; ++i)
            steps->ui_ticks.push_back(&world.createObject("Tick", &root));
        steps->completed.listen([this] { ++completed; });
        steps->returning.listen([this] { ++returning; });
        root.setActive(true);
        world.step(kTutorialFrame);
    }
    void Tap(const char* key) { KeyFeed::tap(world, key, kTutorialFrame); }
    // Press and release go into separate frames, so that the press is seen in a frame of its own.
    void TapButton(const char* name) {
        auto& feed = world.system<KeyFeed>();
        feed.then([name](engine::Input& in) { in.pressButton(name); });
        world.step(kTutorialFrame);
        feed.then([name](engine::Input& in) { in.releaseButton(name); });
        world.step(kTutorialFrame);
    }
    // One flag per step, in step order: the punches on Z, X, N and M, then the block, then the
    // combo.
    std::vector<bool> Ticks() const {
        std::vector<bool> out;
        for (const auto& t : steps->ui_ticks) out.push_back(t->activeSelf());
        return out;
    }
    std::vector<bool> Shown() const {
        return {steps->ui_keys->activeSelf(), steps->ui_touch->activeSelf(),
                steps->ui_pad->activeSelf()};
    }
};

class TutorialStepsTest : public TempFolderTest {
protected:
    // Tests open this file through a second Settings object, which shows what was really written
    // and not what the lesson holds in memory.
    std::filesystem::path settings() const { return dir / "settings.json"; }
};

TEST_F(TutorialStepsTest, EachPunchTheBlockAndTheComboAreTickedOffThenFightIsOffered) {
    Lesson l(settings());
    EXPECT_EQ(l.returning, 0) << "a first tutorial holds the player";
    EXPECT_EQ(l.Ticks(), std::vector<bool>(6, false));
    // M and X come out of step order on purpose: they tick entries 3 and 1 and leave the others
    // alone.
    l.Tap("M");
    l.Tap("X");
    EXPECT_EQ(l.Ticks(), (std::vector<bool>{false, true, false, true, false, false}));
    l.Tap("Space");
    EXPECT_TRUE(l.steps->IsDone(TutorialSteps::Block));
    l.Tap("Z");
    l.Tap("N");
    EXPECT_EQ(l.Ticks(), (std::vector<bool>{true, true, true, true, true, false}));
    // Five of six steps are done, so there is no event yet and nothing is stored.
    EXPECT_EQ(l.completed, 0);
    EXPECT_FALSE(engine::Settings(settings()).hasKey("TutorialDone"));
    // The kick: high left, low left, low right.
    l.Tap("Z");
    l.Tap("X");
    EXPECT_FALSE(l.steps->IsDone(TutorialSteps::Combo));
    l.Tap("N");
    EXPECT_EQ(l.Ticks(), std::vector<bool>(6, true));
    EXPECT_EQ(l.completed, 1);
    EXPECT_EQ(engine::Settings(settings()).getInt("TutorialDone", 0), 1);
    l.Tap("Z");
    EXPECT_EQ(l.completed, 1) << "completed once";
}

TEST_F(TutorialStepsTest, OnlyTheKickEnteredAfterTheFourPunchesTicksTheCombo) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool combo;
    };
    // In the first row Z, X, N matches the kick, but M has not been punched yet, so those taps
    // count as punches alone. The second row enters the kick again after M and gets its tick. In
    // the third, M falls between X and N and breaks the sequence.
    const Case cases[] = {
        // The first three steps in order spell the kick.
        {"the first three steps", {"Z", "X", "N"}, false},
        {"the four steps in order, then the kick", {"Z", "X", "N", "M", "Z", "X", "N"}, true},
        {"a kick broken by another token", {"Z", "X", "N", "M", "Z", "X", "M", "N"}, false},
    };
    for (const auto& c : cases) {
        // A new lesson for each row, so neither ticks nor entered tokens carry over.
        Lesson l(settings());
        for (const char* k : c.keys) l.Tap(k);
        EXPECT_EQ(l.steps->IsDone(TutorialSteps::Combo), c.combo) << c.name;
    }
}

TEST_F(TutorialStepsTest, TheControlsShownFollowTheDeviceInUse) {
    Lesson l(settings());
    EXPECT_EQ(l.Shown(), (std::vector<bool>{true, false, false})) << "keys first";
    l.TapButton("HPLeft");
    EXPECT_EQ(l.Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(l.steps->IsDone(TutorialSteps::HighLeft)) << "a tap counts as the punch";
    // A pad button under its own name, as the window presses it.
    auto& feed = l.world.system<KeyFeed>();
    // The pad button is never released, so the tap on Space below also shows that the latest input
    // decides, even while another device's button is held.
    feed.then([](engine::Input& in) { in.pressKey("PadA"); });
    l.world.step(kTutorialFrame);
    EXPECT_EQ(l.Shown(), (std::vector<bool>{false, false, true}));
    l.Tap("Space");
    EXPECT_EQ(l.Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(TutorialStepsTest, AfterTheFirstCompletedTutorialTheReturningEventComesOnTheFirstFrame) {
    // Stored before the lesson is built, because its own Settings object opens the same file in
    // the constructor.
    engine::Settings(settings()).setInt("TutorialDone", 1);
    Lesson l(settings());
    // No step is needed here: the constructor has already run the first frame.
    EXPECT_EQ(l.returning, 1);
    EXPECT_EQ(l.completed, 0);
}

}  // namespace
