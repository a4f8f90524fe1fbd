#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "might/MightEnums.h"

class CharacterMight;
class BrokenObject;

// Runs one might match: picks the level's object, plays the intro, runs the
// countdown (its end strikes for the player), and ends in a win (progress
// saved, back to "MC MENU" 7.5 s after the strike) or a loss (the lose
// screen's buttons). One per match scene. Its per-frame work (the meter on
// screen, the tap hint, the pause key) rests through the intro and starts
// with the countdown.
//
// `animator` layers: 1 the fades ("Fade_Out", "Fade_In"), 3 the tap hints
// ("Idle", "Might_Tap_Buttons", "Might_Tap_Broke"); "Start_Might",
// "Might_Win" and "Might_Lose" on whichever layer holds them.
class MightGameManager : public engine::Component {
    BB_COMPONENT(MightGameManager)
public:
    using Clip = engine::Asset<engine::AudioClip>;

    static MightGameManager* Instance(const engine::World& world);

    engine::Ref<engine::Animator> animator;
    MGM_State mgm_state = MGM_State::Game;
    bool IsPause = false;
    engine::Ref<CharacterMight> characterMight;
    engine::Ref<engine::PointerReceiver> canvas_raycast;
    float maxTimeMight = 10;     // seconds
    float currentTimeMight = 0;  // seconds left
    engine::Ref<engine::UIText> ui_counter;
    engine::Ref<engine::UIText> ui_name_broken;
    engine::Ref<engine::UIImage> ui_might_filed;
    engine::Ref<engine::UIRect> ui_might_limited;
    engine::Ref<engine::SceneObject> ui_game;
    engine::Ref<engine::SceneObject> ui_pause;
    engine::Ref<engine::SceneObject> ui_healths;
    engine::Ref<engine::SceneObject> ui_controls;
    Clip sfx_start_might;
    Clip sfx_win;
    Clip sfx_lose;
    Clip sfx_applause;
    Clip sfx_saying_ooh;
    engine::Ref<BrokenObject> currentBrokenObject;
    // The level index being played.
    int brokenObject = 0;
    // One object per level, by level index.
    std::vector<engine::Ref<BrokenObject>> brokenObjects;

    void StartGame();
    // The figure's outcomes; the first one ends the match.
    void Win();
    void Lose();
    void BackToMenu();
    void StartNewScene(std::string scene);
    // Plays the same match again at once (no loading screen).
    void ResetGame();
    // Toggles the pause (the pause button and Escape).
    void Pause();
    void Pause(bool state);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void SaveLevel();
    void GetBrokenObject();
    void EndMatch();
    engine::Routine ActivateBrokenObj();
    engine::Routine DelayedTime();
    engine::Routine WinAnim();
    engine::Routine LoseAnim();
};
