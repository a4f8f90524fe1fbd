/*
 * Plays the match manager through a fight in a FightWorld and checks what the player would see,
 * hear and score: the opening, hit chains, pausing, the finish-him phase, the endings, the ad
 * break and the way out to other screens. The tests drive it by frames, key taps or direct calls
 * and read the result from the managers' fields, the animators and the sounds. SecondsUntil
 * measures from the moment it is called, so successive waits add up to the length of a sequence. A
 * tap set with tapNext needs a Step after it to take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "support/case_printer.h"
#include "support/counting_ads.h"
#include "support/fight_world.h"

namespace {

constexpr double kFrame = FightWorld::kFrame;
// Two frames of slack: a wait ends on the first frame at or after its time.
constexpr double kSlack = 2 * kFrame;

TEST(GameManagerOpening, ReleasesFighterBossAndControlsAfterOnePointEightSeconds) {
    FightWorld t(MatchRuns());
    EXPECT_TRUE(t.Plays(t.interface, 1, "Fade.Fade_Out"));
    EXPECT_EQ(t.world.time().timeScale(), 1.0f);

    // Each wait starts where the one before ended: 0.3 s to the start animation, another 1.0 to
    // the "fight" voice and another 0.5 to the live controls, which makes 1.8.
    const double startFight =
        t.SecondsUntil([&] { return t.Plays(t.interface, 0, "Base.Start_Fight"); });
    EXPECT_NEAR(startFight, 0.3, kSlack);
    EXPECT_FALSE(t.fighter->enabled());
    const double fight = t.SecondsUntil([&] { return t.Sounding("fight"); });
    EXPECT_NEAR(startFight + fight, 1.3, kSlack);
    EXPECT_FALSE(t.boss->enabled()) << "nobody acts before the opening is over";
    const double live = t.SecondsUntil([&] { return t.fighter->enabled(); });
    EXPECT_NEAR(startFight + fight + live, 1.8, kSlack);
    EXPECT_TRUE(t.boss->enabled());
    EXPECT_TRUE(t.canvas->enabled()) << "the on-screen controls react once the fight is live";
}

// A chain scores the sum of its values times its number of hits: 100, 20 and 20 give 140 × 3 =
// 420. It stays open across a gap of 0.25 s and is closed by one of 0.5 s, so 20 and 20, then 100
// after 0.6 s, give 40 × 2 + 100 × 1 = 180.
TEST(GameManagerChains, HitSequencesCloseIntoScoredChains) {
    struct Hit {
        double after;  // seconds after the previous hit
        int value;
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        int score;
        const char* badge;  // the chain text last shown: a lone hit shows none
        bool hitsShown;     // a chain of two or more played "Hits"
    };
    const Case cases[] = {
        {"a single punch", {{0, 20}}, 20, "", false},
        {"a power and two punches", {{0, 100}, {0.1, 20}, {0.25, 20}}, 420, "x3 hits", true},
        {"a pause breaks the chain", {{0, 20}, {0.5, 20}}, 40, "", false},
        {"a lone hit keeps the chain before",
         {{0, 20}, {0.2, 20}, {0.6, 100}},
         180,
         "x2 hits",
         true},
    };
    for (const auto& c : cases) {
        FightWorld t(MatchRuns(false));
        for (const auto& hit : c.hits) {
            t.StepSeconds(hit.after);
            t.match->AddHit(hit.value);
        }
        // A quarter second after the last hit is still inside the chain's window, and the further
        // second is well past it. The two checks together catch a chain that closes too early as
        // well as one that stays open.
        t.StepSeconds(0.25);
        EXPECT_GT(t.match->currentHits, 0) << c.what << ": the last chain is still open";
        t.StepSeconds(1);
        EXPECT_EQ(t.match->currentScore, c.score) << c.what;
        EXPECT_EQ(t.score->text, std::to_string(c.score) + " pts") << c.what;
        EXPECT_EQ(t.hits->text, c.badge) << c.what;
        EXPECT_EQ(t.Plays(t.interface, 3, "Hits.Hits"), c.hitsShown) << c.what;
        EXPECT_EQ(t.match->timehit, 100) << c.what;
        EXPECT_EQ(t.match->scoreToAdd, 0) << c.what;
    }
}

TEST(GameManagerPause, EscapeTogglesAndFreezesTheChainTimer) {
    FightWorld t(MatchRuns(false));
    engine::AudioSource* game = t.sfx->audioSource_Game.get();
    ASSERT_NE(game, nullptr);
    t.match->AddHit(20);
    // Paused: time stops, the pause panel replaces the fight interface, the
    // game sounds hold.
    const auto expectPaused = [&](bool paused) {
        EXPECT_EQ(t.match->IsPause, paused);
        EXPECT_EQ(t.world.time().timeScale(), paused ? 0.0f : 1.0f);
        EXPECT_EQ(t.match->ui_game->activeSelf(), !paused);
        EXPECT_EQ(t.match->ui_pause->activeSelf(), paused);
        EXPECT_EQ(game->isPaused(), paused);
    };
    t.keys->tapNext("Escape");
    t.Step();
    expectPaused(true);

    // These frames run at time scale 0 and so add no game time; had they counted, the chain would
    // have closed. After the resume, half a second closes it and 20 × 1 is scored.
    t.Step(120);
    EXPECT_EQ(t.match->currentHits, 1) << "the chain must not close while paused";

    t.keys->tapNext("Escape");
    t.Step();
    expectPaused(false);
    t.StepSeconds(0.5);
    EXPECT_EQ(t.match->currentScore, 20);

    // The set form shows the panel and leaves the fight interface alone.
    t.match->Pause(true);
    EXPECT_EQ(t.world.time().timeScale(), 0.0f);
    EXPECT_TRUE(t.match->ui_pause->activeSelf());
    EXPECT_TRUE(t.match->ui_game->activeSelf());
    EXPECT_FALSE(game->isPaused());
}

TEST(GameManagerPause, RefusedWhileTheBossRagesAlsoWhenFocusIsLost) {
    FightWorld t(MatchRuns(false));
    t.boss->bossState = BossState::Rage;
    t.keys->tapNext("Escape");
    t.Step();
    EXPECT_FALSE(t.match->IsPause);
    EXPECT_EQ(t.world.time().timeScale(), 1.0f);

    // Lost focus outlasts the refusal: three frames of rage hold it back, and the first frame
    // after the rage pauses the match.
    t.world.app().setFocused(false);
    t.Step(3);
    EXPECT_FALSE(t.match->IsPause) << "the boss's rage keeps the fight running";
    t.boss->bossState = BossState::Idle;
    t.Step();
    EXPECT_TRUE(t.match->IsPause) << "the lost focus pauses once the rage is over";
    EXPECT_TRUE(t.match->ui_pause->activeSelf());

    t.world.app().setFocused(true);
    t.Step(3);
    EXPECT_TRUE(t.match->IsPause) << "the player resumes, not the focus";
    t.keys->tapNext("Escape");
    t.Step();
    EXPECT_FALSE(t.match->IsPause);
}

// A pad pulled out mid-fight left the fight running without its player.
TEST(GameManagerPause, APadPulledOutPausesOnceAsALostFocusDoes) {
    FightWorld t(MatchRuns(false));
    t.world.app().padLost();
    t.Step();
    EXPECT_TRUE(t.match->IsPause);
    EXPECT_TRUE(t.match->ui_pause->activeSelf());
    t.keys->tapNext("Escape");
    t.Step(3);
    EXPECT_FALSE(t.match->IsPause) << "one lost pad pauses once";

    t.boss->bossState = BossState::Rage;
    t.world.app().padLost();
    t.Step(3);
    EXPECT_FALSE(t.match->IsPause) << "the boss's rage keeps the fight running";
    t.boss->bossState = BossState::Idle;
    t.Step();
    EXPECT_TRUE(t.match->IsPause) << "the lost pad pauses once the rage is over";

    t.world.app().padLost();  // while paused already
    t.keys->tapNext("Escape");
    t.Step(3);
    EXPECT_FALSE(t.match->IsPause) << "a pad lost during the pause asks for no second one";
}

// How the finish-him phase ends, and on which frame of it.
TEST(GameManagerFinishHim, TheFKeyTheComboAndTheTimeLimitEndThePhase) {
    enum class End { Fatality, Win };
    struct Case {
        const char* what;
        float timeFatality = 5;
        // The test enters "HL" and then "LL", together "HLLL". That equals this default and ends
        // in a fatality, while the code "HRHR" is not met and leaves the timer to end the phase at
        // 1 s. An empty code counts as met on the first frame.
        const char* code = "HLLL";
        double fAt = -1;      // seconds into the phase the F key is tapped; < 0: never
        double comboAt = -1;  // seconds into the phase "HL", "LL" are entered; < 0: never
        End end = End::Win;
        // Measured from FinishHim, with one kFrame added for the Step in which the cause is
        // noticed: F tapped at 1 s ends the phase at 1.0 + kFrame. Each case gives its own value,
        // since the field has no default.
        double endsAt;
    };
    // Two causes can fall on the same frame: with a limit of 0 and F tapped at 0, both hold on the
    // first one, and the key must win over the timer.
    const Case cases[] = {
        {.what = "the time limit", .timeFatality = 1, .endsAt = 1.0 + kFrame},
        {.what = "no time at all", .timeFatality = 0, .endsAt = kFrame},
        {.what = "F beats an expired timer",
         .timeFatality = 0,
         .fAt = 0,
         .end = End::Fatality,
         .endsAt = kFrame},
        {.what = "F later", .fAt = 1, .end = End::Fatality, .endsAt = 1.0 + kFrame},
        {.what = "an empty code", .code = "", .end = End::Fatality, .endsAt = kFrame},
        {.what = "the combo", .comboAt = 0.5, .end = End::Fatality, .endsAt = 0.5 + kFrame},
        {.what = "a wrong combo",
         .timeFatality = 1,
         .code = "HRHR",
         .comboAt = 0.5,
         .endsAt = 1.0 + kFrame},
    };
    for (const auto& c : cases) {
        FightWorld t(MatchRuns(false));
        t.match->timeFatality = c.timeFatality;
        t.match->_fatality_code = c.code;
        t.match->AddHit(20);
        t.match->AddHit(20);
        // Keys entered before the phase must be cleared by FinishHim, otherwise this "HR" would
        // stand in front of the keys meant for the code.
        t.combo->AddCombo("HR");
        t.match->FinishHim();
        EXPECT_EQ(t.match->gm_state, GM_State::FinishHim) << c.what;
        EXPECT_EQ(t.match->currentScore, 80) << c.what << ": the last chain is scored";
        EXPECT_TRUE(t.combo->currentCombo.empty()) << c.what;
        EXPECT_TRUE(t.combo->ui_buttons_fatality->activeSelf()) << c.what;
        EXPECT_EQ(t.combo->comboState, ComboState::Animated) << c.what;
        EXPECT_TRUE(t.Sounding("finish_him")) << c.what;

        const double start = t.world.time().time();
        bool tapped = false;
        bool entered = false;
        // The ten-second bound ends the loop even if the phase does not. The longest limit here is
        // 5 s, so a phase still running by then fails the checks below instead of hanging the
        // test.
        while (t.match->gm_state == GM_State::FinishHim && t.world.time().time() - start < 10) {
            // The tiny addend absorbs rounding in the summed frame times, so an entry due at 0.5 s
            // is not put off by a frame.
            const double at = t.world.time().time() - start + 1e-9;
            if (c.fAt >= 0 && !tapped && at >= c.fAt) {
                t.keys->tapNext("F");
                tapped = true;
            }
            if (c.comboAt >= 0 && !entered && at >= c.comboAt) {
                t.combo->AddCombo("HL");
                t.combo->AddCombo("LL");
                entered = true;
            }
            t.Step();
        }
        EXPECT_NEAR(t.world.time().time() - start, c.endsAt, kSlack) << c.what;
        EXPECT_EQ(t.match->gm_state, GM_State::Gameover) << c.what;
        EXPECT_FALSE(t.match->enabled()) << c.what;
        EXPECT_FALSE(t.combo->ui_buttons_fatality->activeSelf()) << c.what;
        EXPECT_EQ(t.combo->comboState, ComboState::Simple) << c.what;
        const bool fatality = c.end == End::Fatality;
        // The backdrop and the bonus of 10000 belong to the fatality: 80 becomes "10080 pts",
        // while a win by the time limit keeps 80.
        EXPECT_EQ(t.match->sprite_background->activeSelf(), fatality) << c.what;
        EXPECT_EQ(t.scoreWin->text, fatality ? "10080 pts" : "80 pts") << c.what;
    }
}

TEST(GameManagerFinishHim, TheTimerShowsTheWholeSecondsLeft) {
    FightWorld t(MatchRuns(false));
    engine::SceneObject& box = t.world.createObject("Timer");
    box.setActive(false);
    auto& timer = t.world.createObject("Seconds", &box).addComponent<engine::UIText>();
    t.match->ui_finish_timer = &timer;
    t.match->timeFatality = 3;
    t.match->FinishHim();
    EXPECT_EQ(timer.text, "3") << "from the phase's first frame";
    EXPECT_TRUE(box.activeSelf());
    // The seconds left are rounded up: after 0.5 s the remaining 2.5 show as 3, after 1.1 s the
    // remaining 1.9 show as 2, and after 2.1 s the remaining 0.9 show as 1.
    t.StepSeconds(0.5);
    EXPECT_EQ(timer.text, "3");
    t.StepSeconds(0.6);
    EXPECT_EQ(timer.text, "2") << "a second gone";
    t.StepSeconds(1.0);
    EXPECT_EQ(timer.text, "1");
    t.StepSeconds(1.0);
    EXPECT_EQ(t.match->gm_state, GM_State::Gameover) << "the limit ends the phase";
    EXPECT_FALSE(box.activeSelf()) << "the timer goes with the phase";
}

TEST(GameManagerFinishHim, PauseStopsTheTimerAndTheFKeyAndASecondCallIsIgnored) {
    FightWorld t(MatchRuns(false));
    t.match->timeFatality = 0.5f;
    t.match->FinishHim();
    t.StepSeconds(0.25);
    // An exact value is written here so that the second FinishHim can be seen to leave it alone; a
    // restart of the phase would overwrite it.
    t.match->currentTimeFatality = 0.25f;
    t.match->FinishHim();
    EXPECT_EQ(t.match->currentTimeFatality, 0.25f) << "a second call must not restart the phase";
    t.keys->tapNext("Escape");
    t.Step(120);
    EXPECT_EQ(t.match->gm_state, GM_State::FinishHim);
    // A tap made during the pause is not kept. If it were, the phase would end right after the
    // resume instead of about 0.25 s later, which is the part of the limit that was left when the
    // pause began.
    t.keys->tapNext("F");
    t.Step(2);
    EXPECT_EQ(t.match->gm_state, GM_State::FinishHim) << "the F shortcut is fight input too";
    t.keys->tapNext("Escape");
    EXPECT_NEAR(t.SecondsUntil([&] { return t.match->gm_state == GM_State::Gameover; }), 0.25,
                kSlack);
}

TEST(GameManagerEnds, FatalitySequenceAndScore) {
    FightWorld t(MatchRuns(false));
    t.match->AddHit(250);
    t.match->AddHit(250);  // one chain of 2 × 500 = 1000
    t.match->FinishHim();
    t.world.time().setTimeScale(0.2f);  // the defeat's slow motion still on
    t.keys->tapNext("F");
    t.Step();

    EXPECT_EQ(t.match->gm_state, GM_State::Gameover);
    EXPECT_EQ(t.world.time().timeScale(), 1.0f) << "the end sets time back to normal";
    EXPECT_FALSE(t.match->IsPause);
    EXPECT_EQ(t.scoreWin->text, "11000 pts");
    EXPECT_EQ(t.fighter->playerState, PlayerState::Static);
    // The fighter becomes a child of the boss, so the position that counts is the local one, and
    // the fighter moves along with the boss from here on.
    EXPECT_EQ(t.fighter->object().parent(), &t.boss->object());
    EXPECT_EQ(t.fighter->object().localPosition(), glm::vec3(0, 135, 0));
    EXPECT_FALSE(t.match->ui_game->activeSelf());
    EXPECT_TRUE(t.match->sprite_background->activeSelf());
    EXPECT_FALSE(t.music->isPlaying());
    EXPECT_TRUE(t.Sounding("music_fatality"));

    const double shown =
        t.SecondsUntil([&] { return t.Plays(t.cameraAnimator, 0, "Base.Finisher"); });
    EXPECT_NEAR(shown, 3.0, kSlack);
    EXPECT_TRUE(t.Plays(t.fighterAnimator, 0, "Move.Finisher"));
    EXPECT_TRUE(t.Plays(t.fighterAnimator, 1, "Arms.Fatality"));
    EXPECT_TRUE(t.Plays(t.fighterAnimator, 2, "Block.Fatality"));
    EXPECT_TRUE(t.Plays(t.bossAnimator, 0, "Move.Fatality"));
    EXPECT_TRUE(t.Sounding("fatality"));

    const double voice = t.SecondsUntil([&] { return t.Plays(t.interface, 0, "Base.Fatality"); });
    EXPECT_NEAR(voice, 3.0, kSlack) << "fatalityDuration seconds later";
    EXPECT_TRUE(t.Sounding("voice_fatality"));
    const double win = t.SecondsUntil([&] { return t.Plays(t.interface, 0, "Base.Win"); });
    EXPECT_NEAR(win, 3.0, kSlack);
    EXPECT_TRUE(t.Plays(t.interface, 2, "Congratulation.Congratulation"));
    EXPECT_TRUE(t.Sounding("win"));
}

TEST(GameManagerEnds, TheFatalityBuildsUpAndOnceSeenAPressSkipsIt) {
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "seen before" : "the first one");
        FightWorld t(MatchRuns(false));
        // The saved flag decides whether the press counts: without it the same key leaves the
        // sequence running, and by the end of that run the flag has been set to 1.
        if (seen) t.world.settings().setInt("FatalitySeen", 1);
        auto& backdrop = t.match->sprite_background->addComponent<engine::SpriteRenderer>();
        backdrop.color.a = 0.8f;
        t.match->FinishHim();
        t.keys->tapNext("F");
        t.Step();
        t.StepSeconds(1.6);
        // The backdrop fades in from 0 to its own alpha of 0.8 over 3 s, so after 1.6 s it stands
        // at 0.8 × 1.6 / 3, about 0.427.
        EXPECT_NEAR(backdrop.color.a, 0.8f * 1.6f / 3, 0.02f) << "halfway through the build-up";
        EXPECT_GT(t.camera->shakeAmplitude(), 0) << "the ground trembles";
        t.keys->tapNext("Z");
        t.Step(2);
        EXPECT_EQ(t.Plays(t.interface, 0, "Base.Win"), seen) << "the press skipped";
        if (seen) {
            // A skip has to leave normal time and the backdrop at its full alpha, not at the value
            // of about 0.43 that the fade had reached when the key was pressed.
            EXPECT_FLOAT_EQ(t.world.time().timeScale(), 1.0f);
            EXPECT_FLOAT_EQ(backdrop.color.a, 0.8f);
            continue;
        }
        const double win = t.SecondsUntil([&] { return t.Plays(t.interface, 0, "Base.Win"); });
        EXPECT_NEAR(1.6 + 2 * kFrame + win, 9.0, kSlack) << "3 s build-up, 3 s, 3 s";
        EXPECT_EQ(t.world.settings().getInt("FatalitySeen"), 1);
    }
}

TEST(GameManagerEnds, PlainWinSequenceWithoutBonus) {
    FightWorld t(MatchRuns(false));
    t.match->AddHit(20);
    t.match->timeFatality = 0.5f;
    t.match->FinishHim();
    // The limit ends the phase about a frame after 0.5 s, so this stops one frame into the win
    // sequence. The next wait comes out that much short, which kSlack covers.
    t.StepSeconds(0.5 + kSlack);

    EXPECT_EQ(t.match->gm_state, GM_State::Gameover);
    EXPECT_EQ(t.scoreWin->text, "20 pts");
    EXPECT_FALSE(t.match->sprite_background->activeSelf());
    EXPECT_EQ(t.fighter->playerState, PlayerState::Static);
    EXPECT_TRUE(t.Plays(t.fighterAnimator, 0, "Move.Death"));
    EXPECT_TRUE(t.Plays(t.fighterAnimator, 1, "Arms.Death"));
    EXPECT_TRUE(t.Plays(t.fighterAnimator, 2, "Block.Death"));
    EXPECT_FALSE(t.boss->enabled()) << "the boss dies";
    EXPECT_TRUE(t.Plays(t.bossAnimator, 0, "Move.Death"));
    EXPECT_TRUE(t.music->isPlaying()) << "the music goes on after the boss's death";

    EXPECT_NEAR(t.SecondsUntil([&] { return t.Sounding("excellent"); }), 1.0, kSlack);
    EXPECT_NEAR(t.SecondsUntil([&] { return t.Plays(t.interface, 0, "Base.Win"); }), 1.0, kSlack);
    EXPECT_TRUE(t.Plays(t.interface, 2, "Congratulation.Congratulation"));
    EXPECT_TRUE(t.Sounding("win"));
}

// The ad comes 2.5 s after the result unless something moves it: a press after the voice brings it
// on at once, at 1.5 s in the third case, a press while the voice speaks changes nothing, and a
// voice of 3.2 s pushes it back to the voice's own end.
struct AdBreakCase {
    const char* name;
    double voice;    // seconds of "You win!"
    double pressAt;  // seconds after the result shows; below 0: no press
    double adAt;     // seconds after the result shows
    friend void PrintTo(const AdBreakCase& c, std::ostream* os) { *os << c.name; }
};

class WinAdBreak : public ::testing::TestWithParam<AdBreakCase> {};

TEST_P(WinAdBreak, TheInterstitialWaitsForTheResultAndItsVoice) {
    const AdBreakCase& c = GetParam();
    FightWorld t(MatchRuns(false));
    CountingAds ads(t.world);
    t.match->sfx_win = fightpieces::Clip("win", c.voice);
    t.match->timeFatality = 0.5f;
    t.match->FinishHim();
    ASSERT_GT(t.SecondsUntil([&] { return t.Plays(t.interface, 0, "Base.Win"); }), 0);
    EXPECT_EQ(ads.interstitials, 0) << "the ad covered YOU WIN";
    if (c.pressAt >= 0) {
        // The tap takes effect in the frame after it is set, so stepping one frame less makes it
        // land at pressAt.
        t.StepSeconds(c.pressAt - kFrame);
        t.keys->tapNext("Z");
    }
    // SecondsUntil starts to count at its call, so the time already stepped is added to measure
    // from the result.
    const double waited = c.pressAt >= 0 ? c.pressAt - kFrame : 0;
    const double at = waited + t.SecondsUntil([&] { return ads.interstitials > 0; }, 10);
    EXPECT_NEAR(at, c.adAt, kSlack);
    t.StepSeconds(3);
    EXPECT_EQ(ads.interstitials, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinAdBreak,
    ::testing::Values(AdBreakCase{"left alone", 1.0, -1, 2.5},
                      AdBreakCase{"a press while the voice speaks", 1.0, 0.5, 2.5},
                      AdBreakCase{"a press after the voice", 1.0, 1.5, 1.5},
                      AdBreakCase{"a voice longer than the break", 3.2, -1, 3.2}),
    casetext::TestName());

TEST(GameManagerEnds, GameOverReachesTheGameOverScreenThreeSecondsLater) {
    FightWorld t(MatchRuns(false));
    // Pause(true) leaves the time scale at 0, and GameOver must set it back to 1 or the sequence
    // after it would be left in stopped time.
    t.match->Pause(true);
    t.match->GameOver();
    EXPECT_EQ(t.match->gm_state, GM_State::Gameover);
    EXPECT_FALSE(t.match->enabled());
    EXPECT_EQ(t.world.time().timeScale(), 1.0f);
    EXPECT_FALSE(t.match->ui_game->activeSelf());
    EXPECT_EQ(t.fighter->playerState, PlayerState::Static);

    // A blow landing on the boss after the death must not reopen the fight.
    t.match->FinishHim();
    EXPECT_EQ(t.match->gm_state, GM_State::Gameover);
    EXPECT_FALSE(t.combo->ui_buttons_fatality->activeSelf());

    // The laugh, the fade and the change of screen each come one second after the step before,
    // three seconds in all.
    EXPECT_NEAR(t.SecondsUntil([&] { return t.Sounding("laugh"); }), 1.0, kSlack);
    EXPECT_NEAR(t.SecondsUntil([&] { return t.Plays(t.interface, 1, "Fade.Fade_In"); }), 1.0,
                kSlack);
    EXPECT_NEAR(t.SecondsUntil([&] { return t.loading->sceneType == SceneType::gameover; }), 1.0,
                kSlack);
}

TEST(GameManagerLeave, ButtonsChangeScreenThroughTheLoadingManager) {
    FightWorld t(MatchRuns(false));
    t.loading->levelname = "Hero";
    t.match->BackMenu("MC MENU");
    EXPECT_EQ(t.loading->sceneType, SceneType::other);
    EXPECT_EQ(t.loading->levelname, "MC MENU");
    t.match->StartMenu();
    EXPECT_EQ(t.loading->sceneType, SceneType::menu);

    // A replay during the game-over sequence stops it: the replay wins.
    t.match->GameOver();
    // This is the middle of the three-second game-over sequence. The 3 s stepped after the replay
    // run past the sequence's end, so if it were still alive it would overwrite sceneType with
    // gameover.
    t.StepSeconds(1.5);
    t.match->ResetGame();
    EXPECT_EQ(t.loading->sceneType, SceneType::game);
    t.StepSeconds(3);
    EXPECT_EQ(t.loading->sceneType, SceneType::game);
}

TEST(GameManagerLeave, WithoutALoadingManagerTheScreenStaysAndItIsReported) {
    FightWorld t(MatchRuns(false));
    t.world.destroy(t.loading->object());
    t.Step();
    t.match->StartMenu();
    EXPECT_EQ(t.log.count("no LoadingManager is alive"), 1);
}

TEST(GameManager, BloodScreenShowsOnRequest) {
    FightWorld t(MatchRuns(false));
    // The request goes to the boss, but the panel it turns on belongs to the match manager, so the
    // check covers the link between the two.
    t.boss->ShowBloodScreen();
    EXPECT_TRUE(t.match->ui_blood_screen->activeSelf());
}

}  // namespace
