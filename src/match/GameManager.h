#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/FightEnums.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"

class PlayerFighter;
class BossBehaviour;

// Runs one boss fight: the opening, hit chains and score, the pause, the
// finish-him phase and the three ends (fatality, plain win, game over).
// It listens to the fighter and the boss (`characterBehaviour` and
// `bossBehaviour`, set before its creation): hits, guards, the boss's
// defeat, the fighter's death and the interface cues of both.
// The fight also pauses when the window loses focus.
//
// The interface controller `animator` has these layers, in this order:
// 0 "Base" (Start_Fight, Finish_Him, Fatality, Win and the player's rage
// states), 1 "Fade" (Fade_Out, Fade_In), 2 "Congratulation", 3 "Hits",
// 4 "Danger" (the player's), 5 "BossRage" (Rage_Button, RageMode, Idle),
// 6 "BossDanger". Other components play on it by layer index.
class GameManager : public engine::Component {
    BB_COMPONENT(GameManager)
public:
    using Clip = engine::Asset<engine::AudioClip>;

    static GameManager* Instance(const engine::World& world);

    GM_State gm_state = GM_State::Game;
    bool IsPause = false;
    // The fight interface's controller; other components play states on it.
    engine::Ref<engine::Animator> animator;
    // Both start disabled in the scene; the opening sequence enables them.
    engine::Ref<PlayerFighter> characterBehaviour;
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::PointerReceiver> canvas_raycast;
    engine::Ref<engine::SceneObject> ui_game;
    engine::Ref<engine::SceneObject> ui_pause;
    Clip sfx_win;

    // Hit chains: the open chain closes after maxtimehit seconds without a hit.
    int currentHits = 0;
    float maxtimehit = 0.3f;  // seconds
    float timehit = 0;        // seconds
    engine::Ref<engine::UIText> ui_hits;
    int currentScore = 0;
    int scoreToAdd = 0;
    engine::Ref<engine::UIText> ui_score;
    engine::Ref<engine::UIText> ui_score_win;

    // Finish-him phase and fatality.
    float timeFatality = 0;                       // seconds
    float currentTimeFatality = 0;                // seconds
    engine::Ref<engine::UIText> ui_finish_timer;  // whole seconds left of timeFatality
    int fatalityDuration = 3;                     // seconds
    engine::Ref<engine::SceneObject> sprite_background;
    engine::Ref<engine::SceneObject> ui_blood_screen;
    Clip sfx_fatality;
    Clip music_fatality;
    std::string _fatality_code;
    std::string _fatality_anim;
    Clip sfx_voice_fatality;
    Clip sfx_finish_him;
    Clip sfx_fight;
    Clip sfx_excellent;
    Clip sfx_laugh;

    void StartGame();
    void AddHit(int addScore);
    void FinishHits();
    void FinishHim();
    void ShowBloodScreen();
    void GameOver();
    // Toggles the pause (the pause button and Escape).
    void Pause();
    void Pause(bool state);
    void StartMenu();
    void BackMenu(std::string scene);
    void ResetGame();
    void MoreGame();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    // Pauses the fight while the window has lost focus, and when a gamepad
    // is pulled out.
    void PauseWhenUnfocused();
    // Subscribes to what the fighter and the boss tell the match.
    void Listen();
    void ShowFighterCue(FightCue cue);
    void ShowBossCue(FightCue cue);
    // A paused fight ignores the fight's keys and buttons (not the pause's).
    void HoldFightInput(bool held);
    void EndMatch();
    void AddScore();
    void StartFatality();
    void Winner();
    engine::Routine DelayedTime();
    // The closing sequences of the fatality, the plain win and the game over.
    engine::Routine EndGameFatality();
    engine::Routine EndGameWinner();
    engine::Routine EndGameOver();
    engine::Routine InterstitialAfterResult();
    void ShowFinishTimer();
    void PlayFatality();
    void ShowTimerBox(bool shown);
    int shownSeconds_ = -1;
    // The counters as shown (-1: not yet), written again when the language
    // changes: they are built from translated forms, not looked up as drawn.
    void ShowHits(int hits);
    void ShowScore(bool win, int score);  // the fight's score, or the end panel's
    void FollowLanguage();
    int shownHits_ = -1;
    int shownScore_ = -1;
    int shownWinScore_ = -1;
    std::uint64_t languageSeen_ = 0;  // the Translation's version the counters are in

    std::uint64_t padsLostSeen_ = 0;  // the application's count this fight has answered
};
