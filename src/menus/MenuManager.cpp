/*
 * Drives the main menu: it restores the saved character on start, swaps panels, follows the
 * player's choice of character and leaves for the tutorial or another scene. The selection lives
 * in current_char_position, an index into `characters`, with current_char as a copy of that entry.
 * Each change of selection also goes to the loading manager's levelname, from which the fight
 * scene's name is built. Timed sequences run as routines started by the button operations.
 */
#include "menus/MenuManager.h"

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_rect.h"
#include "menus/AdsCalls.h"
#include "menus/ChangeScreen.h"
#include "menus/LoadingManager.h"
#include "menus/MightMenuEntry.h"
#include "menus/StorePage.h"

void MenuManager::describe(engine::TypeBuilder<MenuManager>& t) {
    t.section("MENU");
    t.field("intromenu", &MenuManager::intromenu);
    t.field("animator", &MenuManager::animator);
    t.field("linkgames", &MenuManager::linkgames);
    t.field("animatorCamera", &MenuManager::animatorCamera);
    t.section("AUDIO");
    t.field("audioSource", &MenuManager::audioSource);
    t.field("audioSourceMusic", &MenuManager::audioSourceMusic);
    t.section("PANELS");
    t.field("ui_main_menu", &MenuManager::ui_main_menu);
    t.field("ui_characters", &MenuManager::ui_characters);
    t.field("ui_credits", &MenuManager::ui_credits);
    t.section("CHARACTERS");
    t.field("default_character", &MenuManager::default_character);
    t.field("ui_button_select", &MenuManager::ui_button_select);
    t.field("sprite_punch", &MenuManager::sprite_punch);
    t.field("ui_character_name", &MenuManager::ui_character_name);
    t.field("ui_screen_select", &MenuManager::ui_screen_select);
    t.runtime("current_char", &MenuManager::current_char);
    t.runtime("current_char_position", &MenuManager::current_char_position);
    t.field("characters", &MenuManager::characters);

    t.operation("AnimFlick", &MenuManager::AnimFlick);
    t.operation("StartMenu", &MenuManager::StartMenu);
    t.operation("StartCharacter", &MenuManager::StartCharacter);
    t.operation("UpdateButtonSelectCharacter", &MenuManager::UpdateButtonSelectCharacter);
    t.operation("UpdateMusicCharacter", &MenuManager::UpdateMusicCharacter);
    t.operation("SelectCharacter", &MenuManager::SelectCharacter);
    t.operation("PlayAnimCharacter", &MenuManager::PlayAnimCharacter);
    t.operation("PlayFinishAnimCharacter", &MenuManager::PlayFinishAnimCharacter);
    t.operation("ShowCharacterMenu", &MenuManager::ShowCharacterMenu);
    t.operation("ShowAd", &MenuManager::ShowAd);
    t.operation("StartTutorial", &MenuManager::StartTutorial);
    t.operation("StartNewScene", &MenuManager::StartNewScene);
    t.operation("MoreGame", &MenuManager::MoreGame);
    t.operation("ExitGame", &MenuManager::ExitGame);

    t.animatorContract("animator", &MenuManager::animator,
                       {"Base.Char Select", "Select.Char Select", "Screen.Flick", "Screen.Fade_out",
                        "Screen.Flash"});
    t.animatorContract("animatorCamera", &MenuManager::animatorCamera, {"Base.Zoom"});
}

namespace {

// Kept in the world's state so that it outlasts each menu. It starts true, so the first menu of a
// run requests no ad.
struct SkipNextInterstitial {
    bool value = true;
};

void setShown(engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

void setShown(const engine::Ref<engine::Animator>& figure, bool shown) {
    if (engine::Animator* a = figure.get()) a->object().setActive(shown);
}

}  // namespace

bool& MenuManager::FirstGame(engine::World& world) {
    return world.state<SkipNextInterstitial>().value;
}

void MenuManager::onCreate() {
    // Saved before onStart can overwrite default_character with the stored choice; ValidCharacter
    // falls back on it.
    scene_default_character_ = default_character;
    // An address set in the scene takes priority; the project setting is read only when that is
    // empty.
    if (linkgames.empty()) linkgames = StoreAddress(world(), kMoreGamesStoreSetting);
}

void MenuManager::onStart() {
    // The time scale belongs to the world, so a value left by an earlier scene would otherwise
    // carry on into the menu.
    world().time().setTimeScale(1);
    const int stored = world().settings().getInt(kCharacterKey, kNothingStored);
    // A negative value leaves the scene's default in place. The upper bound is not checked here
    // but in ValidCharacter, since the list may be shorter than when the choice was stored.
    if (stored >= 0) default_character = stored;
    StartDefaulCharacter();
    MightMenuEntry::FirstEntry(world()) = true;
    // With an ad service present the menu starts alternate: the first clears the flag, the second
    // requests an ad, which sets the flag again, the third clears it, and so on. `first` must be a
    // reference for the clearing to reach the world's state.
    if (bool& first = FirstGame(world()))
        first = false;
    else
        AdsRequestInterstitial(world());
}

// Returns an index that is valid in `characters`, or -1 when the list is empty. With 3 characters
// and a wanted index of 7, a scene default of 1 gives 1, while a scene default of 5 is out of
// range too and gives 0.
int MenuManager::ValidCharacter(int wanted) const {
    const int count = static_cast<int>(characters.size());
    if (count == 0) return -1;
    if (wanted >= 0 && wanted < count) return wanted;
    if (scene_default_character_ >= 0 && scene_default_character_ < count)
        return scene_default_character_;
    return 0;
}

// Returns a pointer into `characters`, not to the current_char copy. It is null, with a scene
// error, when the position is out of range, so callers must check it.
const CharacterSelect* MenuManager::Selected() const {
    if (current_char_position >= 0 && current_char_position < static_cast<int>(characters.size()))
        return &characters[current_char_position];
    sceneError("characters", "no character is selected: the menu has no characters");
    return nullptr;
}

// Without a loading manager the name is dropped silently here; the error comes later, when a
// change of screen is asked for.
void MenuManager::SetLevelname(const std::string& name) {
    if (LoadingManager* manager = LoadingManager::Instance(world())) manager->levelname = name;
}

void MenuManager::StartDefaulCharacter() {
    // All figures are hidden first, so whichever ones the scene left active, only the chosen one
    // is on show afterwards.
    for (auto& c : characters) setShown(c.figure, false);
    const int index = ValidCharacter(default_character);
    if (index < 0) {
        sceneError("characters", "the menu has no characters: none is shown");
        return;
    }
    // Reports a replaced index but still shows a character. The corrected index is kept in
    // default_character only; the stored setting is not rewritten.
    if (index != default_character)
        sceneError("default_character", "character " + std::to_string(default_character) +
                                            " is not in 'characters': character " +
                                            std::to_string(index) + " is shown");
    default_character = index;
    current_char_position = index;
    current_char = characters[index];
    const CharacterSelect& c = current_char;
    if (auto* screen = ui_screen_select.get()) screen->sprite = c.ui_char_select;
    setShown(c.figure, true);
    if (auto* figure = c.figure.get()) figure->play(c.anim_name, 2);
    if (auto* label = ui_character_name.get()) label->setText(c.name);
    IntroMenu* intro = intromenu.get();
    // While the intro object is active the figure is moved to the centre in x and z, keeping its
    // height. Otherwise the menu opens with its own fade on layer 2.
    if (intro && intro->object().activeInHierarchy()) {
        if (auto* figure = c.figure.get()) {
            glm::vec3 at = figure->object().position();
            figure->object().setPosition({0, at.y, 0});
        }
    } else if (auto* a = animator.get()) {
        a->play("Fade_out", 2);
    }
    if (auto* punch = sprite_punch.get()) punch->sprite = c.sprite_punch;
    if (auto* music = audioSourceMusic.get()) {
        music->setClip(c.sfx_music);
        music->play();
    }
    // Sets the name on every menu start, so the fight scene can be found even if the player never
    // picks a character.
    SetLevelname(ui_character_name.get() ? ui_character_name->text : c.name);
}

void MenuManager::AnimFlick() {
    if (auto* a = animator.get()) a->crossFade("Flick", 0);
}

// The panels swap 0.1 s after the callers start the "Flick" on the screen layer. The credits are
// closed in either case, so both callers can be used to leave them.
engine::Routine MenuManager::ShowPanel(bool main, bool chars) {
    co_await engine::Seconds(0.1);
    setShown(ui_main_menu, main);
    setShown(ui_credits, false);
    setShown(ui_characters, chars);
}

void MenuManager::StartMenu() {
    if (auto* a = animator.get()) a->crossFade("Flick", 0, 2);
    startRoutine(ShowPanel(true, false));
}

void MenuManager::StartCharacter() {
    if (auto* a = animator.get()) a->crossFade("Flick", 0, 2);
    startRoutine(ShowPanel(false, true));
}

void MenuManager::UpdateButtonSelectCharacter() {
    const CharacterSelect* c = Selected();
    engine::SceneObject* marker = ui_button_select.get();
    engine::SceneObject* button = c ? c->ui_char_button.get() : nullptr;
    // The keys' focus sits on the selected card too: the panel opens on it,
    // and a card picked with the pointer takes it along.
    if (button)
        if (auto* card = button->getComponent<engine::UIButton>())
            engine::FocusGroup::focusInItsGroup(*card);
    if (!marker || !button) return;
    auto* markerRect = marker->getComponent<engine::UIRect>();
    auto* buttonRect = button->getComponent<engine::UIRect>();
    // Two UI rects are lined up pivot to pivot in canvas coordinates. If either object lacks a
    // UIRect, the plain object position is used instead.
    if (markerRect && buttonRect)
        markerRect->movePivotTo(buttonRect->canvasPivot());
    else
        marker->setPosition(button->position());
}

void MenuManager::UpdateMusicCharacter() {
    const CharacterSelect* c = Selected();
    engine::AudioSource* music = audioSourceMusic.get();
    // When the selected character's clip is already set, it is left alone rather than restarted
    // from the beginning.
    if (!c || !music || music->clip == c->sfx_music) return;
    music->stop();
    music->setClip(c->sfx_music);
    music->play();
}

void MenuManager::SelectCharacter(int pos) {
    // Picking the current character again does nothing, so its animations do not restart.
    if (pos == current_char_position) return;
    // An earlier Select may still be in its 0.1 s wait. Left running, it would wake up, read the
    // new current_char and start that figure's animations too early.
    if (isRoutineRunning(charselect_coroutine)) stopRoutine(charselect_coroutine);
    // Hides every figure but the chosen one, which Select shows. With 3 characters and pos 2,
    // figures 0 and 1 are hidden.
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        if (i == pos) {
            // Set before the routine starts, because Select and Selected both index the list with
            // it.
            current_char_position = pos;
            // Saved at the moment of choice; the next menu start reads it back in onStart.
            world().settings().setInt(kCharacterKey, pos);
            charselect_coroutine = startRoutine(Select());
        } else {
            setShown(characters[i].figure, false);
        }
    }
}

// Carries out a choice made by SelectCharacter, which has already set the position and checked it
// against the list. Everything up to the wait updates the menu around the figure; the figure's own
// animations come after it.
engine::Routine MenuManager::Select() {
    current_char = characters[current_char_position];
    const CharacterSelect& c = current_char;
    SetLevelname(c.name);
    UpdateButtonSelectCharacter();
    if (auto* a = animator.get()) {
        // Layers 0 and 1 each have a state with this name, so both are started together.
        a->crossFade("Char Select", 0, 0);
        a->crossFade("Char Select", 0, 1);
    }
    if (auto* screen = ui_screen_select.get()) screen->sprite = c.ui_char_select;
    setShown(c.figure, true);
    if (auto* label = ui_character_name.get()) label->setText(c.name);
    co_await engine::Seconds(0.1);
    // Read from the member again after the wait, and checked again, since the figure may have gone
    // in the meantime.
    if (auto* figure = current_char.figure.get()) {
        figure->play("Relax", 1);
        figure->play(current_char.anim_name, 2);
    }
}

void MenuManager::PlayAnimCharacter() {
    const CharacterSelect* c = Selected();
    if (!c) return;
    if (auto* figure = c->figure.get()) {
        figure->play("Move");
        figure->play("Speak", 3);
    }
    if (auto* voice = audioSource.get()) voice->playOneShot(c->sfx_start_voice);
}

void MenuManager::PlayFinishAnimCharacter() {
    const CharacterSelect* c = Selected();
    if (!c) return;
    // Stops the music first, so the finish voice is not played over it. The voice has its own
    // audio source and is not cut off by this.
    if (auto* music = audioSourceMusic.get()) music->stop();
    if (auto* voice = audioSource.get()) voice->playOneShot(c->sfx_finish_voice);
}

void MenuManager::ShowCharacterMenu(bool state) {
    const CharacterSelect* c = Selected();
    if (!c) return;
    // Only the selected figure needs switching: StartDefaulCharacter and SelectCharacter have
    // already hidden the others.
    setShown(c->figure, state);
    if (auto* figure = c->figure.get()) figure->play(c->anim_name, 2);
}

void MenuManager::ShowAd() {}

void MenuManager::StartTutorial() {
    // PLAY and FIGHT! both start it; once under way, further presses would
    // stack voice lines and changes of screen.
    if (playing_) return;
    // Set before the routine starts and not cleared by Play, so one menu object runs this sequence
    // at most once.
    playing_ = true;
    if (auto* a = animator.get()) a->crossFade("Flash", 0, 2);
    startRoutine(Play());
}

// Plays the camera zoom and the character's finish line, then changes screen about 4.11 s after
// the press (0.11 + 4). With no character selected the voice is skipped, but the change of screen
// still follows.
engine::Routine MenuManager::Play() {
    co_await engine::Seconds(0.11);
    if (auto* camera = animatorCamera.get()) camera->play("Zoom");
    if (const CharacterSelect* c = Selected()) {
        if (auto* figure = c->figure.get()) figure->play("Speak", 3);
        if (auto* music = audioSourceMusic.get()) music->stop();
        if (auto* voice = audioSource.get()) voice->playOneShot(c->sfx_finish_voice);
    }
    co_await engine::Seconds(4);
    // This type does not use levelname, so the chosen character's name stays in the loading
    // manager for the fight that is loaded later.
    ChangeScreen(*this, SceneType::tutorial);
}

void MenuManager::StartNewScene(std::string scene) {
    // The scene name takes the place of the character's name in levelname, until the next menu
    // start or selection sets that again.
    ChangeScreenTo(*this, std::move(scene));
}

void MenuManager::MoreGame() {
    OpenStoreAddress(*this, linkgames, kMoreGamesStoreSetting);
}

void MenuManager::ExitGame() {
    world().app().quit();
}
