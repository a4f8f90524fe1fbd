#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "menus/CharacterSelect.h"
#include "menus/IntroMenu.h"

// The main menu: restores the last chosen character, flicks between the
// main, character and credits panels, selects and stores characters, plays
// their voices and music, and starts the play sequence toward the tutorial
// and the selected character's fight. Buttons, clip events and event lists
// call its operations.
//
// A stored "Character" (or default_character) that is not an index of
// `characters` falls back to the scene's default_character, then to 0, so a
// valid character always shows; the stored value is left as it is.
class MenuManager : public engine::Component {
    BB_COMPONENT(MenuManager)
public:
    using Clip = engine::Asset<engine::AudioClip>;

    engine::Ref<IntroMenu> intromenu;
    engine::Ref<engine::Animator> animator;
    // The store page of more games; a setting ("moreGamesAddress"), read on creation.
    std::string linkgames;
    engine::Ref<engine::Animator> animatorCamera;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSourceMusic;
    engine::Ref<engine::SceneObject> ui_main_menu;
    engine::Ref<engine::SceneObject> ui_characters;
    engine::Ref<engine::SceneObject> ui_credits;
    int default_character = 0;
    engine::Ref<engine::SceneObject> ui_button_select;
    engine::Ref<engine::SpriteRenderer> sprite_punch;
    engine::Ref<engine::UIText> ui_character_name;
    engine::Ref<engine::UIImage> ui_screen_select;
    CharacterSelect current_char;
    int current_char_position = 0;
    std::vector<CharacterSelect> characters;
    engine::RoutineHandle charselect_coroutine;

    // Skip the interstitial at the next menu start: true at the start of the
    // world's run and after every interstitial request of that world
    // (AdsRequestInterstitial), made in a fight or a menu; one per world.
    static bool& FirstGame(engine::World& world);

    static constexpr const char* kCharacterKey = "Character";
    static constexpr int kNothingStored = -100;

    void AnimFlick();
    void StartMenu();
    void StartCharacter();
    void UpdateButtonSelectCharacter();
    void UpdateMusicCharacter();
    void SelectCharacter(int pos);
    void PlayAnimCharacter();
    void PlayFinishAnimCharacter();
    void ShowCharacterMenu(bool state);
    void ShowAd();
    void StartTutorial();
    void StartNewScene(std::string scene);
    void MoreGame();
    void ExitGame();

    // The index shown for `wanted`: itself when it is an index of
    // `characters`, else the scene's default_character, else 0; -1 when
    // there are no characters.
    int ValidCharacter(int wanted) const;

protected:
    void onCreate() override;
    void onStart() override;

private:
    void StartDefaulCharacter();
    engine::Routine ShowPanel(bool main, bool chars);
    engine::Routine Select();
    engine::Routine Play();
    // The selected character's record, or null (with a scene error) when none is.
    const CharacterSelect* Selected() const;
    void SetLevelname(const std::string& name);

    int scene_default_character_ = 0;
    bool playing_ = false;  // the play sequence has started
};
