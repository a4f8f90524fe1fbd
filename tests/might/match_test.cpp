// The might match and menu on the small project in data/: the intro and
// countdown, the strike's outcomes, saving, pause, the scene changes and
// the level select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "menus/AdsCalls.h"
#include "might/BrokenObject.h"
#include "might/MightLevel.h"
#include "might_world.h"
#include "support/counting_ads.h"

namespace {

const char* kMatch = "MIGHT TEST";

// Loads the match of `level` and plays its intro.
void StartMatch(MightWorld& w, int level) {
    // Set before the load, because the match takes its level from this value, which belongs to the
    // world and outlives the scenes.
    MightMenuManager::currentlevel(w.world) = level;
    w.Load(kMatch);
    w.StepSeconds(MightWorld::kIntro);
}

// Wins on the spot: a limit of 0 is reached even by an empty meter. Call it after the match has
// loaded, since the level's object sets the figure's limit and would replace the 0.
void WinNow(MightWorld& w) {
    w.Figure().mightlimited = 0;
    w.Figure().CheckBroke();
}

TEST(MightMatch, WinsSaveOnlyWhenTheyOpenANewLevel) {
    struct Case {
        const char* name;
        int level;
        int stored;  // -1: nothing stored
        int after;
        bool logged;
    };
    // A win on level n stores n + 1 if that is more than the stored value and n is not the last
    // level, 4. Level 3 over a stored 1 gives 4. Level 1 would give 2, so a stored 3 stays. On
    // level 4 a stored 3 stays 3, as there is no level 5 to open.
    const Case cases[] = {
        {"level 0, nothing stored", 0, -1, 1, true},
        {"the highest open level", 2, 2, 3, true},
        {"beyond the highest open level", 3, 1, 4, true},
        {"below the stored value", 1, 3, 3, false},
        {"the last level", 4, 4, 4, false},
        {"the last level, stored lower", 4, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MightWorld w;
        if (c.stored >= 0) w.world.settings().setInt("LevelsUnlocked", c.stored);
        StartMatch(w, c.level);
        WinNow(w);
        EXPECT_EQ(w.Match().mgm_state, MGM_State::Gameover);
        EXPECT_EQ(w.Stored(), c.after);
        // The line names the level that was won, not the value stored: a win on level 0 logs 0 and
        // stores 1.
        const std::string line = "save : " + std::to_string(c.level) + " levels unlock";
        EXPECT_EQ(w.log.count(line), c.logged ? 1 : 0);
        // Counts save lines with any number, so a line for the wrong level cannot slip by.
        EXPECT_EQ(w.log.count("save : "), c.logged ? 1 : 0);
    }
}

TEST(MightMatch, AWinMarksItsLevelAsWonWithTheAssistOrNot) {
    struct Case {
        const char* name;
        bool assist;
        int before;  // LevelsAssisted; -1: nothing stored
        int after;
    };
    // LevelsAssisted is a bit mask with bit n for level n, and level 2 is played here. An assisted
    // win turns 1 into 1 | 4 = 5, and a tapped win turns 5 back into 1. The last row expects a
    // stored 0, which differs from the -1 read when the key is absent, so the mask is written even
    // when it is empty.
    const Case cases[] = {
        {"won with the assist", true, -1, 1 << 2},
        {"won with the assist, other marks kept", true, 1 << 0, 1 << 0 | 1 << 2},
        {"won by tapping clears the mark", false, 1 << 0 | 1 << 2, 1 << 0},
        {"won by tapping, no mark before", false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MightWorld w;
        w.world.settings().setInt("might_assist", c.assist ? 1 : 0);
        if (c.before >= 0) w.world.settings().setInt("LevelsAssisted", c.before);
        StartMatch(w, 2);
        // Z stays down for all ten frames. With the assist that hold fills the meter and marks the
        // win as assisted, without it the hold is a single tap.
        w.input.then([](engine::Input& in) { in.pressKey("Z"); });
        w.Step(10);
        WinNow(w);
        EXPECT_EQ(w.world.settings().getInt("LevelsAssisted", -1), c.after);
        EXPECT_EQ(w.Stored(), 3) << "the progress is saved either way";
    }
}

TEST(MightMatch, LevelObjectNameAndLimitReachTheScreen) {
    MightWorld w;
    StartMatch(w, 2);
    const auto& level = *w.Match().currentBrokenObject.get();
    EXPECT_EQ(level.object().name(), "Level 2");
    EXPECT_TRUE(level.object().activeSelf());
    EXPECT_FALSE(w.world.activeScene().find("Level 1")->activeSelf()) << "other levels stay hidden";
    EXPECT_EQ(w.Match().ui_name_broken->text, "Level 2");
    // The level object's limit has replaced the figure's own, which is 1.
    EXPECT_FLOAT_EQ(w.Figure().mightlimited, 0.4f);
    EXPECT_FLOAT_EQ(w.Match().ui_might_limited->anchoredPosition.x, -200);
}

TEST(MightMatch, CountdownShowsWholeSecondsThenStrikesByItself) {
    for (float length : {3.0f, 0.0f, -1.0f}) {
        SCOPED_TRACE(length);
        MightWorld w;
        MightMenuManager::currentlevel(w.world) = 0;
        // StartMatch is not used here, because the length has to be changed before the countdown
        // begins and the frames are counted from the load.
        w.Load(kMatch);
        w.Match().maxTimeMight = length;
        std::vector<std::string> shown;
        int struckAt = -1;
        // Gives up after 8 s, leaving struckAt at -1, so a strike that never comes fails the check
        // below.
        for (int frame = 1; frame < 60 * 8 && struckAt < 0; ++frame) {
            w.Step();
            const std::string& t = w.Match().ui_counter->text;
            // Notes a text only when it changes and skips the empty counter of the intro, which
            // leaves each number once, in the order shown.
            if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
            if (w.Figure().playerMightState == PlayerMightState::Finish) struckAt = frame;
        }
        const std::vector<std::string> whole = length > 0
                                                   ? std::vector<std::string>{"3", "2", "1", "0"}
                                                   : std::vector<std::string>{"0"};
        EXPECT_EQ(shown, whole);
        // The intro's 2.5 s, then the countdown (the last frame shows "0" and strikes).
        const int expected = 150 + (length > 0 ? static_cast<int>(length * 60) + 1 : 0);
        EXPECT_NEAR(struckAt, expected, 1);
        EXPECT_EQ(w.Match().mgm_state, MGM_State::Gameover) << "an empty meter loses";
        EXPECT_FALSE(w.Stored() >= 0);
    }
}

TEST(MightMatch, StrikeStopsTheCountdown) {
    MightWorld w;
    StartMatch(w, 0);
    // The countdown runs 5 s by default, so 3.5 s are left here, and the counter rounds that down
    // to "3".
    w.StepSeconds(1.5);
    WinNow(w);
    // Both values are copies, to be compared with the live fields after two more seconds.
    const float left = w.Match().currentTimeMight;
    const std::string shown = w.Match().ui_counter->text;
    w.StepSeconds(2);
    EXPECT_EQ(w.Match().currentTimeMight, left);
    EXPECT_EQ(w.Match().ui_counter->text, shown);
    EXPECT_EQ(shown, "3") << "3.5 s were left at the strike";
}

TEST(MightMatch, BlockHeldThroughTheCountdownsEndStrikesOnce) {
    MightWorld w;
    MightMenuManager::currentlevel(w.world) = 0;
    w.Load(kMatch);
    w.Match().maxTimeMight = 1;
    w.world.input().pressKey("Space");  // held from the first frame, never released
    // Runs a second past the point where the 1 s countdown would have ended, so a second strike at
    // its end would have had time to show.
    w.StepSeconds(MightWorld::kIntro + 2);
    EXPECT_EQ(w.Figure().playerMightState, PlayerMightState::Finish);
    EXPECT_EQ(w.Match().mgm_state, MGM_State::Gameover);
    EXPECT_GT(w.Match().currentTimeMight, 0.9f) << "the strike came as the countdown began";
    EXPECT_EQ(w.log.errorCount(), 0);
}

TEST(MightMatch, PauseFreezesCountdownMeterAndWaits) {
    MightWorld w;
    MightMenuManager::currentlevel(w.world) = 0;
    w.Load(kMatch);
    w.StepSeconds(1);
    // Pause is a toggle: this call stops the match and the next one resumes it.
    w.Match().Pause();  // during the intro
    EXPECT_EQ(w.world.time().timeScale(), 0.0f);
    EXPECT_TRUE(w.world.activeScene().find("Canvas/Pause")->activeSelf());
    EXPECT_FALSE(w.world.activeScene().find("Canvas/Game")->activeSelf());
    // The intro has 1.5 s left, so 5 s would finish it if its wait ran on real time. After the
    // resume, 2 s are enough to see it through.
    w.StepSeconds(5);
    EXPECT_FALSE(w.Figure().enabled()) << "the intro's wait went on while paused";
    w.Match().Pause();
    EXPECT_EQ(w.world.time().timeScale(), 1.0f);
    w.StepSeconds(2);
    ASSERT_TRUE(w.Figure().enabled());

    w.Figure().pullmeter = 5;
    w.Match().Pause();
    const float left = w.Match().currentTimeMight;
    w.StepSeconds(3);
    // An exact comparison is right here, as a frozen countdown must not change by even one frame.
    EXPECT_EQ(w.Match().currentTimeMight, left);
    EXPECT_EQ(w.Figure().pullmeter, 5.0f) << "the meter drained while paused";
    w.Match().Pause();
    w.Step(2);
    EXPECT_LT(w.Match().currentTimeMight, left);
    EXPECT_LT(w.Figure().pullmeter, 5.0f);
}

// The pause panel holds the strike as it holds the taps: the block key
// under it does nothing, and the match goes on where it was on resume.
TEST(MightMatch, TheStrikeWaitsWhilePaused) {
    MightWorld w;
    StartMatch(w, 0);
    // The pause happens inside a running frame, and the block key goes down in a later one, so the
    // key meets a match that is already paused.
    w.InNextFrame([&w] { w.Match().Pause(); });
    w.input.then([](engine::Input& in) { in.pressKey("Space"); });
    w.Step(5);
    // Released before the resume, because a block key still held when play goes on could strike by
    // itself.
    w.input.then([](engine::Input& in) { in.releaseKey("Space"); });
    w.Step();
    EXPECT_EQ(w.Figure().playerMightState, PlayerMightState::Idle) << "struck under the panel";
    EXPECT_EQ(w.Match().mgm_state, MGM_State::Game);
    EXPECT_TRUE(w.world.activeScene().find("Canvas/Pause")->activeSelf());
    w.InNextFrame([&w] { w.Match().Pause(); });
    EXPECT_TRUE(w.world.activeScene().find("Canvas/Game")->activeSelf());
    EXPECT_EQ(w.Match().mgm_state, MGM_State::Game);
}

// However the match ends while paused (the countdown cannot, a scene's call
// can), its interface comes back: name, counter and pause button shown, the
// panel gone, time and the game's sounds running.
TEST(MightMatch, AMatchEndedWhilePausedShowsItsInterfaceAgain) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        MightWorld w;
        StartMatch(w, 0);
        w.Match().Pause();
        if (win) w.Figure().mightlimited = 0;
        // Called directly, as a scene would, since the countdown is frozen. In the lost case the
        // empty meter falls short of the level's limit.
        w.Figure().CheckBroke();
        EXPECT_EQ(w.Match().mgm_state, MGM_State::Gameover);
        EXPECT_FALSE(w.Match().IsPause);
        EXPECT_EQ(w.world.time().timeScale(), 1.0f);
        EXPECT_TRUE(w.world.activeScene().find("Canvas/Game")->activeSelf());
        EXPECT_FALSE(w.world.activeScene().find("Canvas/Pause")->activeSelf());
        // The bars sit under Canvas/Game, so they must be switched off themselves: showing their
        // parent again must not bring them back.
        EXPECT_FALSE(w.world.activeScene().find("Canvas/Game/Bars")->activeSelf())
            << "the bars still go at the end";
    }
}

// Through the intro the match's per-frame work waits for the countdown: no
// tap hint under the opening banner, and its pause key does nothing yet.
TEST(MightMatch, TheIntroShowsNoTapHintAndTakesNoPauseKey) {
    MightWorld w;
    MightMenuManager::currentlevel(w.world) = 0;
    w.Load(kMatch);
    const int idle = engine::animHash("Hints.Idle");
    const int taps = engine::animHash("Hints.Might_Tap_Buttons");
    // The intro lasts 2.5 s, or 150 frames. Taking off two gives 148, and the loop covers frames 1
    // to 147, so that rounding at the edge cannot let the countdown in.
    const int introFrames = static_cast<int>(MightWorld::kIntro * 60) - 2;
    for (int frame = 1; frame < introFrames; ++frame) {
        if (frame == 60) w.input.tapNext("Escape");
        w.Step();
        // The hints play on the animator's layer 3.
        ASSERT_EQ(w.Match().animator->currentStateHash(3), idle) << "frame " << frame;
    }
    EXPECT_FALSE(w.Match().IsPause) << "the intro was paused by its key";
    EXPECT_EQ(w.world.time().timeScale(), 1.0f);
    // Brings the count to 151 frames, just past the intro's 150.
    w.Step(4);
    ASSERT_TRUE(w.Figure().enabled()) << "the countdown began";
    EXPECT_EQ(w.Match().animator->currentStateHash(3), taps);
    w.input.tapNext("Escape");
    w.Step(2);
    EXPECT_TRUE(w.Match().IsPause) << "the countdown pauses on its key";
}

TEST(MightMatch, WinReturnsToTheMenuThroughTheLoadingScreen) {
    MightWorld w;
    StartMatch(w, 0);
    WinNow(w);
    const auto strike = w.world.time().frameCount();
    while (w.Scene() == kMatch && w.world.time().frameCount() < strike + 600) w.Step();
    // The loop above also ends after 600 frames, so this check tells a real change of scene from a
    // timeout.
    EXPECT_EQ(w.Scene(), "LOADING");
    // The loading scene replaces the match at the end of the frame that asked.
    EXPECT_NEAR(static_cast<double>(w.world.time().frameCount() - strike), 7.5 * 60, 1);
    w.Step(2);
    EXPECT_EQ(w.Scene(), "MC MENU");
    EXPECT_EQ(w.log.errorCount(), 0);
}

TEST(MightMatch, LossWaitsAndRetryReloadsTheMatchDirectly) {
    MightWorld w;
    StartMatch(w, 1);
    w.Figure().CheckBroke();
    ASSERT_EQ(w.Match().mgm_state, MGM_State::Gameover);
    // Longer than the 7.5 s after which a win leaves the match, so a loss that left in the same
    // way would be caught.
    w.StepSeconds(10);
    EXPECT_EQ(w.Scene(), kMatch) << "a loss stays on its lose screen";
    EXPECT_EQ(w.world.time().timeScale(), 1.0f);
    w.InNextFrame([&w] { w.Match().ResetGame(); });
    EXPECT_EQ(w.Scene(), kMatch);
    // The scene's name is the same before and after a reload. The state tells them apart, as the
    // old match stood at Gameover.
    EXPECT_EQ(w.Match().mgm_state, MGM_State::Game) << "a fresh match";
    // A change through the loading screen shows LOADING at once and needs two steps, so the name
    // right after the call and again three steps later rules it out.
    w.Step(3);
    EXPECT_EQ(w.Scene(), kMatch) << "no loading screen on the way";
    EXPECT_EQ(w.Match().brokenObject, 1) << "the same level again";
}

TEST(MightMatch, LevelWithoutAnObjectIsPlayedWithoutOne) {
    MightWorld w;
    // The project has no object for level 7, so the match has to manage with an empty reference
    // and log it once.
    StartMatch(w, 7);
    EXPECT_EQ(w.log.count("level 7 has no object in brokenObjects"), 1);
    EXPECT_FALSE(w.Match().currentBrokenObject);
    EXPECT_FLOAT_EQ(w.Figure().mightlimited, 1.0f) << "the figure keeps its own limit";
    WinNow(w);
    // 480 frames cover the 450 of the win sequence and the two that the loading screen takes.
    w.StepSeconds(8);
    EXPECT_EQ(w.Scene(), "MC MENU") << "the win sequence runs with nothing to break";
    EXPECT_EQ(w.Stored(), -1) << "level 7 is beyond the last level";
}

TEST(MightMenu, OpensTheSavedLevels) {
    struct Case {
        int stored;  // -1: nothing stored
        int open;
    };
    // A stored n opens levels 0 to n, held between one and five levels: 1 opens 2, 4 opens 5, 9
    // still opens 5, and -3 opens just the first. The -1 row writes nothing at all, so the
    // negative case uses -3.
    for (const Case c : {Case{-1, 1}, Case{1, 2}, Case{4, 5}, Case{9, 5}, Case{-3, 1}}) {
        SCOPED_TRACE(c.stored);
        MightWorld w;
        if (c.stored != -1) w.world.settings().setInt("LevelsUnlocked", c.stored);
        w.Load("MC MENU");
        int open = 0;
        for (const auto& lock : w.Menu().levels) {
            const bool unlocked = !lock->locked;
            // A level shows either its button or its lock, never both and never neither.
            EXPECT_EQ(lock->ui_button_level->activeSelf(), unlocked);
            EXPECT_EQ(lock->object().activeSelf(), !unlocked);
            open += unlocked;
        }
        EXPECT_EQ(open, c.open);
    }
}

TEST(MightMenu, SelectionOutsideTheLevelsChangesNothing) {
    MightWorld w;
    MightMenuManager::currentlevel(w.world) = 3;
    w.Load("MC MENU");
    auto* marker = w.Menu().ui_button_select->getComponent<engine::UIRect>();
    const glm::vec2 start = marker->anchoredPosition;
    // There are five levels, 0 to 4, so 5 is the first index past the end.
    for (int pos : {-2, 5, 99}) w.Menu().SelectLevel(pos);
    EXPECT_EQ(MightMenuManager::currentlevel(w.world), 3);
    EXPECT_EQ(marker->anchoredPosition, start) << "nothing selected yet: the marker stays";
    EXPECT_EQ(w.log.errorCount(), 0);

    w.Menu().SelectLevel(0);
    EXPECT_EQ(MightMenuManager::currentlevel(w.world), 0);
    EXPECT_EQ(marker->canvasPivot(),
              w.Menu().levels[0]->object().getComponent<engine::UIRect>()->canvasPivot());
    // With level 0 now selected, a bad index must leave both the world's current level and the
    // menu's own as they are.
    w.Menu().SelectLevel(9);
    EXPECT_EQ(MightMenuManager::currentlevel(w.world), 0);
    EXPECT_EQ(w.Menu().level, 0);
}

TEST(MightMenu, LevelButtonPlaysItsLevelAndAWinOpensTheNext) {
    MightWorld w;
    w.Load("MC MENU");
    auto* play = w.Menu().levels[0]->ui_button_level->getComponent<engine::UIButton>();
    // The click runs inside a frame, as a player's would. The button belongs to the menu scene, so
    // play must not be used once the match has replaced it.
    w.InNextFrame([play] { EXPECT_TRUE(play->click()); });
    w.Step(2);
    ASSERT_EQ(w.Scene(), kMatch);
    EXPECT_EQ(w.Match().brokenObject, 0);
    w.StepSeconds(MightWorld::kIntro);
    WinNow(w);
    w.StepSeconds(8);
    ASSERT_EQ(w.Scene(), "MC MENU");
    // Winning level 0 opens level 1 and no further.
    EXPECT_FALSE(w.Menu().levels[1]->locked);
    EXPECT_TRUE(w.Menu().levels[2]->locked);
    auto* keys = w.world.activeScene().find("Menu")->getComponent<engine::FocusGroup>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->focused(),
              w.Menu().levels[1]->ui_button_level->getComponent<engine::UIButton>())
        << "the keys start on the level the win opened";
}

TEST(MightMenu, InterstitialOnEverySecondEntry) {
    MightWorld w;
    // Created before the first load, so that the count covers the first entry too.
    CountingAds ads(w.world);
    std::vector<bool> after;
    std::vector<int> asked;
    for (int entry = 0; entry < 4; ++entry) {
        w.Load("MC MENU");
        // The flag belongs to the world and flips on each entry, even though the menu scene is
        // loaded anew. The ads are asked for on the entries that leave it true, so the running
        // total goes 0, 1, 1, 2.
        after.push_back(MightMenuManager::firsttymgame(w.world));
        asked.push_back(ads.interstitials);
        // Leaving for another scene makes the next load a new entry to the menu.
        w.Load("MAIN MENU");
    }
    EXPECT_EQ(after, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 2})) << "the second and fourth entries ask";
}

}  // namespace
