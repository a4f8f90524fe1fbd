/*
 * Directs one match from the opening to the result screen. The fighter and the boss report through
 * events: hits feed a timed chain that is multiplied into the score, the boss's defeat opens the
 * finish-him phase, and the fighter's death ends the match. `gm_state` goes from Game to FinishHim
 * to Gameover, or straight to Gameover, and onUpdate picks its work by it. Each ending calls
 * EndMatch first, then hides the fight interface, releases the pause and leaves the rest to a
 * routine.
 */
#include "match/GameManager.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "boss/BossBehaviour.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/FightActions.h"
#include "fighter/PlayerFighter.h"
#include "menus/AdsCalls.h"
#include "menus/ChangeScreen.h"
#include "menus/StorePage.h"
#include "presentation/CameraManager.h"
#include "presentation/PauseScreen.h"
#include "presentation/SFX_Manager.h"
#include "settings/SettingsPanel.h"

GameManager* GameManager::Instance(const engine::World& world) {
    return world.service<GameManager>();
}

void GameManager::describe(engine::TypeBuilder<GameManager>& t) {
    t.section("STATE");
    t.runtime("gm_state", &GameManager::gm_state);
    t.runtime("IsPause", &GameManager::IsPause);
    t.section("REFERENCES");
    t.required("animator", &GameManager::animator, "the fight interface does not move");
    t.required("characterBehaviour", &GameManager::characterBehaviour, "no fighter");
    t.required("bossBehaviour", &GameManager::bossBehaviour, "no boss");
    t.required("canvas_raycast", &GameManager::canvas_raycast,
               "the on-screen controls may stay off");
    t.field("ui_game", &GameManager::ui_game);
    t.field("ui_pause", &GameManager::ui_pause);
    t.field("sfx_win", &GameManager::sfx_win);
    t.section("HITS");
    t.runtime("currentHits", &GameManager::currentHits);
    t.field("maxtimehit", &GameManager::maxtimehit).unit("s");
    t.runtime("timehit", &GameManager::timehit).unit("s");
    t.field("ui_hits", &GameManager::ui_hits);
    t.runtime("currentScore", &GameManager::currentScore);
    t.runtime("scoreToAdd", &GameManager::scoreToAdd);
    t.field("ui_score", &GameManager::ui_score);
    t.field("ui_score_win", &GameManager::ui_score_win);
    t.section("FATALITY");
    t.field("timeFatality", &GameManager::timeFatality).unit("s");
    t.runtime("currentTimeFatality", &GameManager::currentTimeFatality).unit("s");
    t.field("ui_finish_timer", &GameManager::ui_finish_timer);
    t.field("fatalityDuration", &GameManager::fatalityDuration).unit("s");
    t.field("sprite_background", &GameManager::sprite_background);
    t.field("ui_blood_screen", &GameManager::ui_blood_screen);
    t.field("sfx_fatality", &GameManager::sfx_fatality);
    t.field("music_fatality", &GameManager::music_fatality);
    t.field("_fatality_code", &GameManager::_fatality_code);
    t.field("_fatality_anim", &GameManager::_fatality_anim);
    t.section("AUDIO");
    t.field("sfx_voice_fatality", &GameManager::sfx_voice_fatality);
    t.field("sfx_finish_him", &GameManager::sfx_finish_him);
    t.field("sfx_fight", &GameManager::sfx_fight);
    t.field("sfx_excellent", &GameManager::sfx_excellent);
    t.field("sfx_laugh", &GameManager::sfx_laugh);

    t.operation("StartGame", &GameManager::StartGame);
    t.operation("AddHit", &GameManager::AddHit);
    t.operation("FinishHits", &GameManager::FinishHits);
    t.operation("FinishHim", &GameManager::FinishHim);
    t.operation("ShowBloodScreen", &GameManager::ShowBloodScreen);
    t.operation("GameOver", &GameManager::GameOver);
    // Operations are looked up by name alone: the set-pause form takes its own.
    t.operation("Pause", static_cast<void (GameManager::*)()>(&GameManager::Pause));
    // Pause is overloaded, so the cast is what tells the compiler which form is meant.
    t.operation("SetPause", static_cast<void (GameManager::*)(bool)>(&GameManager::Pause));
    t.operation("StartMenu", &GameManager::StartMenu);
    t.operation("BackMenu", &GameManager::BackMenu);
    t.operation("ResetGame", &GameManager::ResetGame);
    t.operation("MoreGame", &GameManager::MoreGame);

    // With the states the fighter and the boss play on it by layer.
    t.animatorContract(
        "animator", &GameManager::animator,
        {"Base.Start_Fight", "Base.Finish_Him", "Base.Fatality", "Base.Win", "Base.Rage_Button",
         "Base.RageMode", "Base.Idle", "Fade.Fade_Out", "Fade.Fade_In",
         "Congratulation.Congratulation", "Hits.Hits", "Danger.Danger", "BossRage.Rage_Button",
         "BossRage.RageMode", "BossRage.Idle", "BossDanger.Danger"});
}

namespace {
// Layer numbers of `animator`. They follow the order in which the layer names first appear in the
// contract above, with Base before them as 0, so a layer inserted in the animator shifts these
// too.
constexpr int kFadeLayer = 1;
constexpr int kCongratulationLayer = 2;
constexpr int kHitsLayer = 3;
constexpr int kDangerLayer = 4;
constexpr int kBossRageLayer = 5;
constexpr int kBossDangerLayer = 6;
constexpr float kWinnerLift = 135;  // the fighter's height on the boss during the fatality
constexpr int kFatalityBonus = 10000;
constexpr double kBuildUpSeconds = 3.0;       // from the code to the fatality itself
constexpr double kBuildUpShakeEvery = 0.5;    // seconds
constexpr float kBuildUpShake = 1.5f;         // added to each tremor of the build-up
constexpr double kFatalityNameSeconds = 3.0;  // from "Fatality!" to the win
// In the settings file: a fatality has been seen to its end (then a press skips one).
constexpr const char* kFatalitySeenKey = "FatalitySeen";

// Without an SFX_Manager the sound is dropped; the two source getters below return null in that
// case, and also when the source itself is unset, so callers check before use.
void PlayOneShot(const engine::World& world, const GameManager::Clip& clip) {
    if (SFX_Manager* sfx = SFX_Manager::Instance(world)) sfx->PlayOneShot(clip);
}

engine::AudioSource* GameSource(const engine::World& world) {
    SFX_Manager* sfx = SFX_Manager::Instance(world);
    return sfx ? sfx->audioSource_Game.get() : nullptr;
}

engine::AudioSource* MusicSource(const engine::World& world) {
    SFX_Manager* sfx = SFX_Manager::Instance(world);
    return sfx ? sfx->audioSource_Music.get() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void SetText(const engine::Ref<engine::UIText>& text, std::string value) {
    if (text) text->setText(std::move(value));
}

// The count chooses the form as well as filling it in: in English 1 gives "1 pt" and 750 gives
// "750 pts". The finished text is in the current language, so it has to be rebuilt when that
// changes.
std::string Points(engine::World& world, int score) {
    return world.system<engine::Translation>().plural(NP_("%d pt", "%d pts"), score);
}

// Leaves the fatality row: hidden, and tokens only collected again.
void CloseFatalityRow(const engine::World& world) {
    if (ComboSystem* combo = ComboSystem::Instance(world)) {
        Show(combo->ui_buttons_fatality, false);
        combo->comboState = ComboState::Simple;
    }
}
}  // namespace

void GameManager::onCreate() {
    // Pausing sets the time scale to 0 and a fatality may slow it, so a match begins by putting it
    // back to normal speed. This comes before the registration check and so runs for a duplicate
    // too.
    world().time().setTimeScale(1);
    // A refused duplicate must not go on to Listen, or the same hit would be counted by two
    // managers.
    if (!world().registerService(*this, engine::DuplicateRemoval::WholeObject)) return;
    // Pads lost before now are taken as seen; only a later change of this count can pause the
    // match.
    padsLostSeen_ = world().app().padsLost();
    Listen();
}

// Ties the match to its two opponents. A missing one is skipped with its events: without a boss no
// hit is counted and the finish-him phase is never opened from here, and without a fighter no
// death ends the match.
void GameManager::Listen() {
    if (PlayerFighter* fighter = characterBehaviour.get()) {
        fighter->died.listen(*this, &GameManager::GameOver);
        fighter->cue.listen(*this, &GameManager::ShowFighterCue);
    }
    if (BossBehaviour* boss = bossBehaviour.get()) {
        boss->hitLanded.listen(*this, &GameManager::AddHit);
        boss->blocked.listen(*this, &GameManager::FinishHits);
        boss->defeated.listen(*this, &GameManager::FinishHim);
        boss->bloodScreen.listen(*this, &GameManager::ShowBloodScreen);
        boss->cue.listen(*this, &GameManager::ShowBossCue);
    }
}

// The fighter's rage cues name no layer, while the boss's have a layer to themselves, so both
// rages can show at once. Danger has a separate layer for each side.
void GameManager::ShowFighterCue(FightCue cue) {
    engine::Animator* a = animator.get();
    if (!a) return;
    switch (cue) {
        case FightCue::RageReady:
            return a->play("Rage_Button");
        case FightCue::RageStarted:
            return a->play("RageMode");
        case FightCue::RageEnded:
            return a->play("Idle");
        case FightCue::Danger:
            return a->play("Danger", kDangerLayer);
    }
}

void GameManager::ShowBossCue(FightCue cue) {
    engine::Animator* a = animator.get();
    if (!a) return;
    switch (cue) {
        case FightCue::RageReady:
            return a->play("Rage_Button", kBossRageLayer);
        case FightCue::RageStarted:
            return a->play("RageMode", kBossRageLayer);
        case FightCue::RageEnded:
            return a->play("Idle", kBossRageLayer);
        case FightCue::Danger:
            return a->play("Danger", kBossDangerLayer);
    }
}

void GameManager::onStart() {
    StartGame();
}

// The order of the checks matters: language first, then the end of the match, then the pause key,
// which must work while paused, and only then the timers that a pause holds still.
void GameManager::onUpdate() {
    // Before anything returns: the end panel's score shows after the fight too.
    FollowLanguage();
    if (gm_state == GM_State::Gameover) return;
    // The pause key over the settings panel closes the panel, not the pause.
    if (world().input().actionDown(FightActions::Pause) && !SettingsPanel::IsOpen(world())) {
        // Pause() may refuse, so the state is compared before and after. Only a real change marks
        // the lost pads as seen; otherwise PauseWhenUnfocused would lose its reason to pause.
        const bool was = IsPause;
        Pause();
        // The player's own pause answers a pad pulled out just before.
        if (IsPause != was) padsLostSeen_ = world().app().padsLost();
        return;
    }
    PauseWhenUnfocused();
    // While paused the timers stand still and the F shortcut is held back.
    if (IsPause) return;
    if (gm_state == GM_State::Game) {
        // The limit is tested before time is added, so the chain closes on the frame after the
        // timer has passed `maxtimehit`. Each AddHit sets the timer back to 0.
        if (timehit > maxtimehit)
            FinishHits();
        else
            timehit += time().deltaTime();
    } else if (gm_state == GM_State::FinishHim) {
        // Order decides ties: the key beats the time limit, and the limit beats a code completed
        // on the same frame. The code must equal the whole tracked combo, not just its end.
        const ComboSystem* combo = ComboSystem::Instance(world());
        if (world().input().actionDown(FightActions::Fatality))
            StartFatality();
        else if (currentTimeFatality >= timeFatality)
            Winner();
        else if (combo && combo->currentCombo == _fatality_code)
            StartFatality();
        else
            currentTimeFatality += time().deltaTime();
        // If a branch above has just ended the match, the state is no longer FinishHim and this
        // call returns without touching the text.
        ShowFinishTimer();
    }
}

void GameManager::ShowTimerBox(bool shown) {
    // The text sits in a box of its own, which shows for the phase.
    if (engine::UIText* timer = ui_finish_timer.get())
        if (engine::SceneObject* box = timer->object().parent()) box->setActive(shown);
}

void GameManager::ShowFinishTimer() {
    engine::UIText* timer = ui_finish_timer.get();
    if (!timer || gm_state != GM_State::FinishHim) return;
    // Rounded up, so the last second reads 1 until it is over: with a limit of 10 s and 9.2 s
    // gone, 0.8 s are left and 1 is shown. The clamp keeps an overshoot of the limit from going
    // below 0.
    const int left =
        static_cast<int>(std::ceil(std::max(0.0f, timeFatality - currentTimeFatality)));
    // The text is rewritten only when the whole second changes, not on every frame.
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    timer->setText(std::to_string(left));
}

void GameManager::PauseWhenUnfocused() {
    // Like the pause button: refused while the boss rages, so it comes as
    // soon as the rage is over. A pad pulled out before this fight, or while
    // it was paused already, is no reason to pause.
    const engine::Application& app = world().app();
    // Pause() toggles, so the `!IsPause` test is needed: without it a window out of focus would
    // pause and resume on alternate frames.
    if ((!app.focused() || app.padsLost() != padsLostSeen_) && !IsPause) Pause();
    // The count is marked as seen only once the game is paused. A refused pause leaves the old
    // count, so the next frame asks again.
    if (IsPause) padsLostSeen_ = app.padsLost();
}

void GameManager::StartGame() {
    if (animator) animator->play("Fade_Out", kFadeLayer);
    startRoutine(DelayedTime());
}

// The opening takes 1.8 s in all: the animation starts at 0.3 s, the call sounds at 1.3 s, and at
// 1.8 s fighter, boss and on-screen controls are enabled together.
engine::Routine GameManager::DelayedTime() {
    co_await engine::Seconds(0.3);
    if (animator) animator->play("Start_Fight");
    co_await engine::Seconds(1.0);
    PlayOneShot(world(), sfx_fight);
    co_await engine::Seconds(0.5);
    if (characterBehaviour) characterBehaviour->setEnabled(true);
    if (bossBehaviour) bossBehaviour->setEnabled(true);
    if (canvas_raycast) canvas_raycast->setEnabled(true);
}

// A hit only collects here. Its score waits in `scoreToAdd` until FinishHits closes the chain,
// because the multiplier is not known before.
void GameManager::AddHit(int addScore) {
    timehit = 0;
    currentHits += 1;
    scoreToAdd += addScore;
}

void GameManager::FinishHits() {
    // While no chain is running, the timer and a blocked blow can still call this; returning here
    // keeps them from rewriting the score.
    if (currentHits == 0) return;
    // Must come before the count is cleared, since AddScore multiplies by it.
    AddScore();
    // The badge shows chains of two or more. A lone hit leaves its text as it
    // is: the badge of the chain before may still be on screen.
    if (currentHits >= 2) {
        ShowHits(currentHits);
        if (animator) animator->crossFade("Hits", 0.0f, kHitsLayer);
    }
    currentHits = 0;
    timehit = 100;
}

void GameManager::AddScore() {
    // The whole chain is multiplied by its length: three hits worth 100, 100 and 50 collect 250
    // and add 750. The sum is then cleared so that the next chain starts from nothing.
    currentScore += scoreToAdd * currentHits;
    scoreToAdd = 0;
    ShowScore(false, currentScore);
}

void GameManager::ShowHits(int hits) {
    shownHits_ = hits;
    SetText(ui_hits,
            world().system<engine::Translation>().plural(NP_("x%d hit", "x%d hits"), hits));
}

// The number is remembered for each panel separately, so FollowLanguage can write both again. The
// win panel can hold a different score from the fight's own, as the fatality bonus goes to the win
// panel alone.
void GameManager::ShowScore(bool win, int score) {
    (win ? shownWinScore_ : shownScore_) = score;
    SetText(win ? ui_score_win : ui_score, Points(world(), score));
}

// Rebuilds the counted texts from the remembered numbers when the translation's version changes. A
// negative number stands for a text not shown yet and is left alone.
void GameManager::FollowLanguage() {
    const std::uint64_t version = world().system<engine::Translation>().version();
    if (version == languageSeen_) return;
    languageSeen_ = version;
    if (shownHits_ >= 0) ShowHits(shownHits_);
    if (shownScore_ >= 0) ShowScore(false, shownScore_);
    if (shownWinScore_ >= 0) ShowScore(true, shownWinScore_);
}

// The toggle behind the pause key and the loss of focus. It is refused while the boss rages, in
// both directions, so callers must not assume that `IsPause` has changed.
void GameManager::Pause() {
    if (bossBehaviour && bossBehaviour->bossState == BossState::Rage) return;
    IsPause = !IsPause;
    ShowPause(world(), IsPause, ui_game, ui_pause);
    HoldFightInput(IsPause);
}

// Sets the state outright, with no refusal during a rage, which is why the endings use it:
// Pause(false) restores normal time, frees the controls and hides the pause screen whatever came
// before.
void GameManager::Pause(bool state) {
    IsPause = state;
    world().time().setTimeScale(state ? 0 : 1);
    HoldFightInput(state);
    Show(ui_pause, state);
}

// The flag has to follow `IsPause` in both forms of Pause, or the controls would stay held after
// the game resumes.
void GameManager::HoldFightInput(bool held) {
    if (ControlsManager* controls = ControlsManager::Instance(world())) controls->paused = held;
}

void GameManager::FinishHim() {
    // A lost match stays lost: a blow landing after the fighter's death
    // must not reopen the fight.
    if (gm_state != GM_State::Game) return;
    // Set before ShowFinishTimer below, which does nothing in any other state.
    gm_state = GM_State::FinishHim;
    if (PlayerFighter* fighter = characterBehaviour.get()) fighter->SetFinishHim(true);
    if (animator) animator->crossFade("Finish_Him", 0.0f);
    if (engine::AudioSource* game = GameSource(world())) game->stop();
    PlayOneShot(world(), sfx_finish_him);
    // Banks the chain that the last blow ended. onUpdate closes chains only in the Game state, so
    // hits left open here would never reach the score.
    FinishHits();
    // The remaining seconds are never negative, so -1 differs from any of them and forces the
    // first write, even if the number equals the last one shown.
    shownSeconds_ = -1;
    ShowTimerBox(true);
    ShowFinishTimer();
    if (ComboSystem* combo = ComboSystem::Instance(world())) {
        // Tokens left from the fight are dropped first; since the code is compared with the whole
        // combo, any leftover would spoil the match.
        combo->CleanCombo();
        Show(combo->ui_buttons_fatality, true);
        combo->comboState = ComboState::Animated;
    } else {
        sceneError("ComboSystem",
                   "the scene has no ComboSystem: only the F key or the time "
                   "limit ends the finish-him phase");
    }
}

// The step shared by all three endings. The timer box is hidden before `gm_state` is overwritten,
// because the old state tells whether the box was up. GameOver checks for Gameover, so a death
// reported later cannot start a second ending.
void GameManager::EndMatch() {
    if (gm_state == GM_State::FinishHim) ShowTimerBox(false);
    gm_state = GM_State::Gameover;
    if (PlayerFighter* fighter = characterBehaviour.get()) fighter->SetFinishHim(false);
    setEnabled(false);
}

void GameManager::StartFatality() {
    EndMatch();
    CloseFatalityRow(world());
    if (PlayerFighter* fighter = characterBehaviour.get()) {
        if (bossBehaviour) {
            engine::SceneObject& body = fighter->object();
            // With the boss as parent, the local position and rotation set next are relative to
            // it: the fighter stands `kWinnerLift` above the boss's origin and moves with it.
            body.setParent(&bossBehaviour->object(), false);
            body.setLocalPosition({0.0f, kWinnerLift, 0.0f});
            // glm's constructor takes w first, so this is the identity: no rotation relative to
            // the boss.
            body.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        fighter->StartStaticMode();
        fighter->StopRage();
    }
    // Added flat, after FinishHim has banked the last chain, so it is not multiplied by hits: 750
    // becomes 10750.
    currentScore += kFatalityBonus;
    ShowScore(true, currentScore);
    Show(sprite_background, true);
    if (engine::AudioSource* game = GameSource(world())) game->stop();
    if (engine::AudioSource* music = MusicSource(world())) music->stop();
    PlayOneShot(world(), music_fatality);
    Show(ui_game, false);
    Pause(false);
    startRoutine(EndGameFatality());
}

// Plays the fatality as three steps on one clock, so that a press can be looked for on every frame
// of all of them. `stepEnd` is moved on by each step's length and the clock is not reset, so a
// late frame does not push later steps back. With a `fatalityDuration` of 4 s the steps end at 3,
// 7 and 10 s.
engine::Routine GameManager::EndGameFatality() {
    // Once a fatality has been seen to its end in this save, a press skips
    // what is left of the next ones.
    const bool skippable = world().settings().getInt(kFatalitySeenKey, 0) != 0;
    engine::SpriteRenderer* backdrop =
        sprite_background ? sprite_background->getComponent<engine::SpriteRenderer>() : nullptr;
    // The backdrop's own alpha is kept before the build-up fades it in from 0, as it is the value
    // to arrive at and to restore.
    const float backdropAlpha = backdrop ? backdrop->color.a : 0.0f;
    double clock = 0;  // seconds since the code was in
    double stepEnd = kBuildUpSeconds;
    int step = 0;  // 0 the build-up, 1 the fatality itself, 2 its name called
    int shakes = 0;
    bool skipped = false;
    while (true) {
        if (step == 0) {
            // The build-up: the arena darkens to red and the ground trembles harder.
            const double f = std::clamp(clock / kBuildUpSeconds, 0.0, 1.0);
            if (backdrop) backdrop->color.a = backdropAlpha * static_cast<float>(f);
            // At most one tremor a frame, each stronger by the same amount: 1.5 at 0.5 s, 3.0 at
            // 1.0 s, up to 7.5 at 2.5 s. None comes at 3.0 s, because the step has changed by
            // then.
            if (clock >= kBuildUpShakeEvery * (shakes + 1)) {
                ++shakes;
                if (CameraManager* camera = CameraManager::Instance(world()))
                    camera->Shake(kBuildUpShake * static_cast<float>(shakes));
            }
        }
        co_await engine::NextFrame();
        // Counted in game time, so slow motion stretches the steps along with the animation they
        // time.
        clock += time().deltaTimeD();
        if (skippable && PressedOn(world())) {
            skipped = true;
            break;
        }
        // The margin absorbs rounding in the summed frame times, which could otherwise hold a step
        // one frame too long.
        if (clock + engine::Time::kTimeEpsilon < stepEnd) continue;
        if (step == 0) {
            if (backdrop) backdrop->color.a = backdropAlpha;
            PlayFatality();
            // The fatality has just started, so this is how long it runs before its name is
            // called.
            stepEnd += fatalityDuration;
        } else if (step == 1) {
            if (animator) animator->play("Fatality");
            PlayOneShot(world(), sfx_voice_fatality);
            stepEnd += kFatalityNameSeconds;
        } else {
            break;
        }
        ++step;
    }
    if (skipped) {
        // A skip may fall in the middle of the build-up, with the backdrop half faded in.
        if (backdrop) backdrop->color.a = backdropAlpha;
        world().time().setTimeScale(1.0);  // the fatality's slow motion ends with it
    } else {
        // Only a run seen to its end is recorded; a skipped one needed the record to be there
        // already.
        world().settings().setInt(kFatalitySeenKey, 1);
    }
    PlayOneShot(world(), sfx_win);
    if (animator) {
        animator->play("Win");
        animator->play("Congratulation", kCongratulationLayer);
    }
    startRoutine(InterstitialAfterResult());
}

// Starts camera, fighter, boss and sound together. An empty `_fatality_anim` is reported and
// leaves out the camera and the fighter's layer 0, while the other layers, the boss and the sound
// still play.
void GameManager::PlayFatality() {
    if (_fatality_anim.empty())
        sceneError("_fatality_anim", "field '_fatality_anim' is empty: the fatality is not shown");
    CameraManager* camera = CameraManager::Instance(world());
    if (camera && camera->animator && !_fatality_anim.empty())
        camera->animator->play(_fatality_anim);
    if (engine::Animator* pose =
            characterBehaviour ? characterBehaviour->FighterAnimator() : nullptr) {
        engine::Animator& fighter = *pose;
        if (!_fatality_anim.empty()) fighter.play(_fatality_anim, 0);
        fighter.play("Fatality", 1);
        fighter.play("Fatality", 2);
    }
    if (bossBehaviour && bossBehaviour->animator) bossBehaviour->animator->play("Fatality");
    PlayOneShot(world(), sfx_fatality);
}

// The ending when the finish-him time runs out. Unlike StartFatality it adds no bonus, resumes the
// music instead of stopping it, and lets the boss die through its own Death().
void GameManager::Winner() {
    EndMatch();
    CloseFatalityRow(world());
    if (PlayerFighter* fighter = characterBehaviour.get()) {
        fighter->StartStaticMode();
        if (engine::Animator* a = fighter->FighterAnimator())
            for (int layer : {0, 1, 2}) a->play("Death", layer);
    }
    if (bossBehaviour) bossBehaviour->Death();
    if (engine::AudioSource* music = MusicSource(world())) music->resume();
    // The chain was banked on entering the finish-him phase, so this total is final.
    ShowScore(true, currentScore);
    Show(ui_game, false);
    Pause(false);
    startRoutine(EndGameWinner());
}

// One second passes before the praise and another before the win voice and panel, so the two
// voices start a second apart.
engine::Routine GameManager::EndGameWinner() {
    co_await engine::Seconds(1.0);
    PlayOneShot(world(), sfx_excellent);
    co_await engine::Seconds(1.0);
    PlayOneShot(world(), sfx_win);
    if (animator) {
        animator->play("Win");
        animator->play("Congratulation", kCongratulationLayer);
    }
    startRoutine(InterstitialAfterResult());
}

// Ends the wait at the longer of the voice and `kAdBreakSeconds`, or earlier on a press made once
// the voice is over. With a voice of 2 s, a press at 1 s is ignored and one at 2.5 s counts. If no
// clip is set the voice lasts 0 s and a press counts from the first frame.
engine::Routine GameManager::InterstitialAfterResult() {
    // Never over the result: "You win!" is heard out and the result stays up
    // a moment, unless the player presses on once the voice is over.
    const double voice = sfx_win ? sfx_win->length : 0;
    double shown = 0;
    do {
        co_await engine::NextFrame();
        // Real time, since the voice's length is real time too and a changed time scale must not
        // stretch the wait.
        shown += time().unscaledDeltaTimeD();
    } while (shown + engine::Time::kTimeEpsilon < std::max(voice, kAdBreakSeconds) &&
             !(shown >= voice && PressedOn(world())));
    AdsRequestInterstitial(world());
}

// Can also come during the finish-him phase, as only a finished match is turned away; EndMatch
// then hides the timer box as well.
void GameManager::GameOver() {
    if (gm_state == GM_State::Gameover) return;  // the match already ended
    EndMatch();
    if (characterBehaviour) characterBehaviour->StartStaticMode();
    Show(ui_game, false);
    Pause(false);
    startRoutine(EndGameOver());
}

// The laugh comes at 1 s, the fade at 2 s and the screen change at 3 s, which leaves the fade one
// second to cover the scene.
engine::Routine GameManager::EndGameOver() {
    co_await engine::Seconds(1.0);
    PlayOneShot(world(), sfx_laugh);
    co_await engine::Seconds(1.0);
    if (animator) animator->play("Fade_In", kFadeLayer);
    co_await engine::Seconds(1.0);
    ChangeScreen(*this, SceneType::gameover);
}

void GameManager::ShowBloodScreen() {
    Show(ui_blood_screen, true);
}

void GameManager::StartMenu() {
    ChangeScreen(*this, SceneType::menu);
}

void GameManager::BackMenu(std::string scene) {
    ChangeScreenTo(*this, std::move(scene));
}

void GameManager::ResetGame() {
    // Stops pending routines first: an EndGameOver still waiting would otherwise ask for the
    // game-over screen after the restart was requested.
    stopAllRoutines();
    ChangeScreen(*this, SceneType::game);
}

void GameManager::MoreGame() {
    OpenStorePage(*this, kMoreGamesStoreSetting);
}
