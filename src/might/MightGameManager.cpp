/*
 * Drives one match from intro to outcome as a chain of routines. onStart takes the level index the
 * menu left in the world, readies that level's object and starts DelayedTime, which plays the
 * intro, enables this component and the figure, counts down and then makes the figure strike. Win
 * and Lose share EndMatch, which stops the running routines, so a closing routine has to be
 * started after it. mgm_state is the latch: once it is Gameover, further outcomes and the
 * per-frame work are turned away.
 */
#include "might/MightGameManager.h"

#include <cmath>

#include "engine/content/scene_loader.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fighter/FightActions.h"
#include "menus/ChangeScreen.h"
#include "might/BrokenObject.h"
#include "might/CharacterMight.h"
#include "might/MightMenuManager.h"
#include "might/MightProgress.h"
#include "presentation/CameraManager.h"
#include "presentation/PauseScreen.h"
#include "presentation/SFX_Manager.h"
#include "settings/SettingsPanel.h"

MightGameManager* MightGameManager::Instance(const engine::World& world) {
    return world.service<MightGameManager>();
}

void MightGameManager::describe(engine::TypeBuilder<MightGameManager>& t) {
    t.section("STATE");
    t.required("animator", &MightGameManager::animator, "the match screen does not move");
    t.runtime("mgm_state", &MightGameManager::mgm_state);
    t.runtime("IsPause", &MightGameManager::IsPause);
    t.section("MIGHT");
    t.required("characterMight", &MightGameManager::characterMight, "nobody taps");
    t.field("canvas_raycast", &MightGameManager::canvas_raycast);
    t.field("maxTimeMight", &MightGameManager::maxTimeMight).unit("s");
    t.runtime("currentTimeMight", &MightGameManager::currentTimeMight).unit("s");
    t.section("UI");
    t.field("ui_counter", &MightGameManager::ui_counter);
    t.field("ui_name_broken", &MightGameManager::ui_name_broken);
    t.field("ui_might_filed", &MightGameManager::ui_might_filed);
    t.field("ui_might_limited", &MightGameManager::ui_might_limited);
    t.field("ui_game", &MightGameManager::ui_game);
    t.field("ui_pause", &MightGameManager::ui_pause);
    t.field("ui_healths", &MightGameManager::ui_healths);
    t.field("ui_controls", &MightGameManager::ui_controls);
    t.section("AUDIO");
    t.field("sfx_start_might", &MightGameManager::sfx_start_might);
    t.field("sfx_win", &MightGameManager::sfx_win);
    t.field("sfx_lose", &MightGameManager::sfx_lose);
    t.field("sfx_applause", &MightGameManager::sfx_applause);
    t.field("sfx_saying_ooh", &MightGameManager::sfx_saying_ooh);
    t.section("LEVEL");
    t.runtime("currentBrokenObject", &MightGameManager::currentBrokenObject);
    t.runtime("brokenObject", &MightGameManager::brokenObject);
    t.field("brokenObjects", &MightGameManager::brokenObjects);

    t.operation("StartGame", &MightGameManager::StartGame);
    t.operation("BackToMenu", &MightGameManager::BackToMenu);
    t.operation("StartNewScene", &MightGameManager::StartNewScene);
    t.operation("ResetGame", &MightGameManager::ResetGame);
    // Operations are looked up by name alone: the set-pause form takes its own.
    t.operation("Pause", static_cast<void (MightGameManager::*)()>(&MightGameManager::Pause));
    t.operation("SetPause",
                static_cast<void (MightGameManager::*)(bool)>(&MightGameManager::Pause));
    // The contract names states with their layer in front, while the play and crossFade calls
    // below pass the bare name; renaming a state means changing both.
    t.animatorContract(
        "animator", &MightGameManager::animator,
        {"Fade.Fade_Out", "Fade.Fade_In", "Hints.Idle", "Hints.Might_Tap_Buttons",
         "Hints.Might_Tap_Broke", "Base.Start_Might", "Base.Might_Win", "Base.Might_Lose"});
}

namespace {
// These indices have to agree with the scene's animator, where 1 holds the Fade states and 3 the
// Hints states.
constexpr int kFadeLayer = 1;
constexpr int kHintsLayer = 3;
constexpr const char* kMenuScene = "MC MENU";

SFX_Manager* Sfx(const engine::World& world) {
    return SFX_Manager::Instance(world);
}

void PlayOneShot(const engine::World& world, const MightGameManager::Clip& clip,
                 float volume = 1.0f) {
    if (SFX_Manager* sfx = Sfx(world); sfx && clip) sfx->PlayOneShot(clip, volume);
}

// Null both without an SFX_Manager and with its game source unset, so callers need one check.
engine::AudioSource* GameSource(const engine::World& world) {
    SFX_Manager* sfx = Sfx(world);
    return sfx ? sfx->audioSource_Game.get() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void ShowSeconds(const engine::Ref<engine::UIText>& counter, float seconds) {
    // Whole seconds, rounded as the pattern "0" rounds (halves away from zero).
    if (counter) counter->setText(std::to_string(std::lround(seconds)));
}
}  // namespace

void MightGameManager::onCreate() {
    world().app().setTargetFrameRate(60);
    // ResetGame reloads the scene without touching the time scale, which a pause may have left at
    // 0.
    world().time().setTimeScale(1);
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

void MightGameManager::onStart() {
    // The index lives in the world, so it outlasts the menu scene; it is 0 until a level has been
    // selected.
    brokenObject = MightMenuManager::currentlevel(world());
    GetBrokenObject();
    StartGame();
}

void MightGameManager::onUpdate() {
    if (mgm_state == MGM_State::Gameover) return;
    // The pause key over the settings panel closes the panel, not the pause.
    if (world().input().actionDown(FightActions::Pause) && !SettingsPanel::IsOpen(world())) Pause();
    const CharacterMight* figure = characterMight.get();
    if (!figure) return;
    if (ui_might_filed) ui_might_filed->setFillAmount(figure->mightfield);
    if (animator) {
        const char* hint =
            figure->mightfield >= figure->mightlimited ? "Might_Tap_Broke" : "Might_Tap_Buttons";
        // A hint already playing goes on rather than starting over.
        if (animator->currentStateHash(kHintsLayer) !=
            engine::animHash(std::string("Hints.") + hint))
            animator->play(hint, kHintsLayer);
    }
}

void MightGameManager::GetBrokenObject() {
    const int count = static_cast<int>(brokenObjects.size());
    // The range is tested before the element, so a bad index is never used to read the list; an
    // empty slot counts as a missing level too.
    if (brokenObject >= 0 && brokenObject < count && brokenObjects[brokenObject]) {
        currentBrokenObject = brokenObjects[brokenObject];
        startRoutine(ActivateBrokenObj());
        return;
    }
    // Played on: no object shows, the figure keeps its own limit and a win
    // has nothing to break.
    sceneError("brokenObjects", "level " + std::to_string(brokenObject) +
                                    " has no object in brokenObjects (" + std::to_string(count) +
                                    " set): the match is played without one");
}

engine::Routine MightGameManager::ActivateBrokenObj() {
    BrokenObject* level = currentBrokenObject.get();
    if (!level) co_return;
    level->object().setActive(true);
    // The reference is fetched anew after the wait because the object may have gone in the
    // meantime. The limit still reaches the figure in time: the countdown enables it 0.3 + 2.2 =
    // 2.5 s after the start, this wait takes 0.1 s.
    co_await engine::Seconds(0.1);
    level = currentBrokenObject.get();
    if (!level) co_return;
    // The player reads the scene object's own name here, so renaming the object changes the label.
    if (ui_name_broken) ui_name_broken->setText(level->object().name());
    // Through the intro the bar shows the limit to reach; onUpdate replaces it with the figure's
    // meter once the countdown starts.
    if (ui_might_filed) ui_might_filed->setFillAmount(level->limited_bar);
    if (ui_might_limited) ui_might_limited->anchoredPosition = {level->limited_signal, 0};
    if (CharacterMight* figure = characterMight.get()) figure->mightlimited = level->limited_bar;
}

void MightGameManager::StartGame() {
    // The per-frame work (meter, tap hint, pause key) waits for the countdown.
    setEnabled(false);
    if (animator) animator->play("Fade_Out", kFadeLayer);
    // The routine has to run on while this component is disabled, since it is the one that enables
    // it again.
    startRoutine(DelayedTime());
}

engine::Routine MightGameManager::DelayedTime() {
    co_await engine::Seconds(0.3);
    if (animator) animator->play("Start_Might");
    if (engine::AudioSource* game = GameSource(world()); game && sfx_start_might)
        game->playOneShot(sfx_start_might);
    co_await engine::Seconds(2.2);
    setEnabled(true);
    if (CharacterMight* figure = characterMight.get()) figure->setEnabled(true);
    if (canvas_raycast) canvas_raycast->setEnabled(true);
    Show(ui_healths, true);
    Show(ui_controls, true);
    currentTimeMight = maxTimeMight;
    // The time is drawn before the frame is taken off it, so the full time shows first. Because of
    // the rounding, a 10 s match leaves "10" just under 9.5 s and already reads "0" under 0.5 s,
    // shortly before the strike.
    while (currentTimeMight > 0) {
        ShowSeconds(ui_counter, currentTimeMight);
        currentTimeMight -= time().deltaTime();
        co_await engine::NextFrame();
    }
    // The last subtraction can overshoot below 0.
    currentTimeMight = 0;
    ShowSeconds(ui_counter, 0);
    if (CharacterMight* figure = characterMight.get()) figure->CheckBroke();
}

// Common end of both outcomes. Stopping the routines ends a countdown still running, so it cannot
// strike later; it would also stop a closing routine started before this call.
void MightGameManager::EndMatch() {
    setEnabled(false);
    stopAllRoutines();
    mgm_state = MGM_State::Gameover;
    // With this component disabled, onUpdate no longer puts a tap hint back over "Idle".
    if (animator) animator->crossFade("Idle", 0.0f, kHintsLayer);
    // Ended under the pause panel: the interface and the game's sounds come back.
    if (IsPause) Pause();
    // Sets the time scale to 1 and hides the panel whether or not the match was paused.
    Pause(false);
    Show(ui_healths, false);
    Show(ui_controls, false);
    if (SFX_Manager* sfx = Sfx(world()); sfx && sfx->audioSource_Music)
        sfx->audioSource_Music->stop();
}

// Progress is saved before the animation starts, so leaving during the 7.5 s of WinAnim does not
// lose the win.
void MightGameManager::Win() {
    if (mgm_state == MGM_State::Gameover) return;
    EndMatch();
    SaveLevel();
    startRoutine(WinAnim());
}

void MightGameManager::Lose() {
    if (mgm_state == MGM_State::Gameover) return;
    EndMatch();
    startRoutine(LoseAnim());
}

// The waits add up to 0.6 + 0.4 + 2.0 + 3.0 + 1.5 = 7.5 s; changing one moves the return to the
// menu.
engine::Routine MightGameManager::WinAnim() {
    co_await engine::Seconds(0.6);
    if (BrokenObject* level = currentBrokenObject.get()) level->StartBroken();
    if (CameraManager* camera = CameraManager::Instance(world())) camera->Shake(30);
    co_await engine::Seconds(0.4);
    PlayOneShot(world(), sfx_applause, 0.5f);
    co_await engine::Seconds(2.0);
    if (animator) animator->play("Might_Win");
    PlayOneShot(world(), sfx_win);
    co_await engine::Seconds(3.0);
    if (animator) animator->crossFade("Fade_In", 0.0f, kFadeLayer);
    co_await engine::Seconds(1.5);
    StartNewScene(kMenuScene);
}

// Loads no scene at its end: the match stays on the lose screen until the player leaves or resets.
engine::Routine MightGameManager::LoseAnim() {
    co_await engine::Seconds(1.0);
    PlayOneShot(world(), sfx_saying_ooh, 0.3f);
    co_await engine::Seconds(1.0);
    PlayOneShot(world(), sfx_lose);
    if (animator) animator->play("Might_Lose");
}

void MightGameManager::SaveLevel() {
    engine::Settings& store = world().settings();
    const CharacterMight* figure = characterMight.get();
    // The mark is written ahead of the early return below, so replaying an open level updates it
    // too.
    MightProgress::MarkWin(store, brokenObject, figure && figure->assisted);
    const int stored = MightProgress::Read(store);
    // Only a win on the highest open level moves progress. With 2 stored, winning level 2 stores
    // 3, winning level 1 changes nothing, and winning level 4, the last, opens nothing.
    if (brokenObject < stored || brokenObject >= MightProgress::kLastLevel) return;
    engine::Log::info("save : " + std::to_string(brokenObject) + " levels unlock");
    store.setInt(MightProgress::kKey, brokenObject + 1);
}

// Sets a given state, so repeating a call is harmless; unlike the toggle it leaves ui_game alone.
void MightGameManager::Pause(bool state) {
    IsPause = state;
    world().time().setTimeScale(state ? 0 : 1);
    Show(ui_pause, state);
}

void MightGameManager::Pause() {
    IsPause = !IsPause;
    ShowPause(world(), IsPause, ui_game, ui_pause);
}

void MightGameManager::BackToMenu() {
    stopAllRoutines();
    ChangeScreen(*this, SceneType::menu);
}

// WinAnim calls this as its last step; the stop covers that routine as well, so nothing should be
// added after the call there.
void MightGameManager::StartNewScene(std::string scene) {
    stopAllRoutines();
    ChangeScreenTo(*this, std::move(scene));
}

// The chosen level stays in the world's state, so the reloaded scene's onStart picks the same one.
void MightGameManager::ResetGame() {
    stopAllRoutines();
    engine::SceneLoader& loader = world().system<engine::SceneLoader>();
    loader.loadScene(loader.activeSceneIndex());
}
