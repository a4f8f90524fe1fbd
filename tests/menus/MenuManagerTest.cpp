// The main menu's character select, its interstitial alternation and its
// play sequence, on a menu built in code (MenuWorld.h).
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "might/MightMenuManager.h"
#include "support/temp_folder.h"

namespace {

// Keeps the settings file in the test's temporary folder, so several MenuWorlds in one test can
// share it as successive runs.
class MenuManagerTest : public TempFolderTest {
protected:
    std::filesystem::path settings() const { return dir / "settings.json"; }
    // Opens the file anew on each call, so it shows what has reached the disk and not what a
    // running menu holds in memory.
    engine::Settings Stored() const { return engine::Settings(settings()); }
};

TEST_F(MenuManagerTest, FirstStartShowsTheScenesDefaultWithItsMusicAndNoInterstitial) {
    FakeAds ads;
    MenuWorld m(settings(), 1);
    EXPECT_EQ(m.menu->current_char_position, 1);
    EXPECT_EQ(m.ShownFigures(), (std::vector<bool>{false, true, false}));
    // Layer numbers follow the controllers MenuWorld builds: layer 2 is "Pose" on a figure, but
    // "Screen" on the menu's own animator checked at the end.
    EXPECT_TRUE(m.Playing(*m.figures[1], 2, "Pose_B"));
    EXPECT_EQ(m.menu->ui_character_name->text, "B");
    EXPECT_EQ(m.Levelname(), "B") << "the fight that follows is B's";
    EXPECT_EQ(m.menu->audioSourceMusic->clip, m.menu->characters[1].sfx_music);
    EXPECT_TRUE(m.menu->audioSourceMusic->isPlaying());
    EXPECT_FALSE(Stored().hasKey("Character")) << "showing the default stores nothing";
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FALSE(MenuManager::FirstGame(m.world));
    EXPECT_TRUE(MightMenuEntry::FirstEntry(m.world));
    EXPECT_TRUE(m.Playing(*m.menu->animator, 2, "Fade_out")) << "no intro: the menu fades in";
}

TEST_F(MenuManagerTest, MenuStartsAlternateInterstitialsAndSkipOneAfterAnotherRequest) {
    // Must be made before the MenuWorld, whose constructor hands the current service to its world.
    // Being declared first, it is also destroyed last and outlives the world that points to it.
    FakeAds ads;
    // The might menu was entered before each start.
    const auto enteredMight = [](engine::World& w) { MightMenuEntry::FirstEntry(w) = false; };
    MenuWorld m(settings(), 0, false, 3, enteredMight);
    std::vector<int> asked;
    for (int start = 0; start < 4; ++start) {
        if (start > 0) m.Revisit(enteredMight);
        // Records the running total, not the requests of one start: 0, 1, 1, 2 means that the
        // second and fourth starts asked.
        asked.push_back(ads.interstitials);
        EXPECT_TRUE(MightMenuManager::firsttymgame(m.world))
            << "start " << start << ": the might menu's own flag";
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 2})) << "none, one, none, one";

    // A won fight asks for one; the next menu start then asks for none.
    AdsRequestInterstitial(m.world);
    // The two requests so far plus the direct one make 3. The next start skips its turn and stays
    // at 3, and the one after that asks again.
    ASSERT_EQ(ads.interstitials, 3);
    m.Revisit();
    EXPECT_EQ(ads.interstitials, 3);
    EXPECT_FALSE(MenuManager::FirstGame(m.world)) << "that start cleared the flag";
    m.Revisit();
    EXPECT_EQ(ads.interstitials, 4);

    // Another world's run is its own: its first menu asks for none.
    MenuWorld other(settings(), 0);
    EXPECT_EQ(ads.interstitials, 4);
}

TEST_F(MenuManagerTest, WithoutAnAdManagerNoStartAsksForAnything) {
    for (int start = 0; start < 3; ++start) {
        // No FakeAds lives here, so menuWorldAds() is null and the world gets no service.
        MenuWorld m(settings(), 0);
        EXPECT_FALSE(AdsManagerPresent(m.world));
    }
}

TEST_F(MenuManagerTest, SelectingTheSelectedCharacterDoesNothing) {
    MenuWorld m(settings(), 1);
    m.menu->SelectCharacter(1);
    // Twenty frames are 0.2 s, twice the wait after which a selection plays "Relax", so a routine
    // started by mistake would show by now.
    m.Step(20);
    EXPECT_FALSE(Stored().hasKey("Character")) << "no store write";
    EXPECT_FALSE(m.Playing(*m.figures[1], 1, "Relax")) << "no selection routine ran";
    EXPECT_FALSE(m.Playing(*m.menu->animator, 0, "Char Select"));
}

TEST_F(MenuManagerTest, SelectingStoresAtOnceAndTheNextRunStartsWithIt) {
    {
        // The inner block destroys this world before the next one opens the same file, so the
        // second world can know the choice just from the stored settings.
        MenuWorld m(settings(), 0);
        m.menu->SelectCharacter(2);
        EXPECT_EQ(Stored().getInt("Character", -100), 2) << "stored at once, on disk";
        EXPECT_EQ(m.ShownFigures(), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(m.Levelname(), "C");
        EXPECT_EQ(m.menu->ui_character_name->text, "C");
        EXPECT_TRUE(m.Playing(*m.menu->animator, 0, "Char Select"));
        EXPECT_TRUE(m.Playing(*m.menu->animator, 1, "Char Select"));
        // Marker and button are both children of the menu object. C's button has index 2 and so
        // sits at a local height of 200 - 200 * 2 = -200.
        EXPECT_EQ(m.menu->ui_button_select->position(),
                  m.menu->characters[2].ui_char_button->position())
            << "the marker moves onto C's button";
        // Nine frames are 0.09 s and the tenth completes the 0.1 s wait, so the two checks pin the
        // delay to a single frame.
        m.Step(9);
        EXPECT_FALSE(m.Playing(*m.figures[2], 1, "Relax")) << "0.1 s passes first";
        m.Step(1);
        EXPECT_TRUE(m.Playing(*m.figures[2], 1, "Relax"));
        EXPECT_TRUE(m.Playing(*m.figures[2], 2, "Pose_C"));
        EXPECT_EQ(m.menu->audioSourceMusic->clip, m.menu->characters[0].sfx_music)
            << "selecting leaves the music to UpdateMusicCharacter";
        m.menu->UpdateMusicCharacter();
        EXPECT_EQ(m.menu->audioSourceMusic->clip, m.menu->characters[2].sfx_music);
        EXPECT_TRUE(m.menu->audioSourceMusic->isPlaying());
    }
    // The scene's default is 0 here, so showing figure 2 proves that the stored value wins.
    MenuWorld next(settings(), 0);
    EXPECT_EQ(next.menu->current_char_position, 2);
    EXPECT_EQ(next.ShownFigures(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(next.Levelname(), "C");
}

TEST_F(MenuManagerTest, OnlyTheLastOfQuickSelectionsFinishes) {
    MenuWorld m(settings(), 0);
    m.menu->SelectCharacter(1);
    // B's wait is half over when C is chosen. The ten frames that follow bring the total to 15,
    // past the tenth frame on which B would have relaxed.
    m.Step(5);
    m.menu->SelectCharacter(2);
    m.Step(10);
    EXPECT_FALSE(m.Playing(*m.figures[1], 1, "Relax")) << "B's routine was stopped";
    EXPECT_TRUE(m.Playing(*m.figures[2], 1, "Relax"));
    EXPECT_EQ(m.ShownFigures(), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuManagerTest, AStoredOrDefaultCharacterOutsideTheListFallsBack) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        int sceneDefault;
        int shown;
    };
    const Case cases[] = {
        {"stored beyond the list: the scene's default", 7, 1, 1},
        {"stored and default beyond the list: the first", 7, 9, 0},
        {"nothing stored, default beyond the list: the first", -1, 3, 0},
        {"nothing stored, negative default: the first", -1, -2, 0},
        {"stored in the list wins over the default", 2, 1, 2},
    };
    for (const auto& c : cases) {
        // Clears what the case before stored; without this the "nothing stored" cases would find
        // an old value.
        std::filesystem::remove(settings());
        if (c.stored >= 0) engine::Settings(settings()).setInt("Character", c.stored);
        MenuWorld m(settings(), c.sceneDefault);
        // With three characters the valid positions are 0 to 2. A stored 7 falls back to the
        // default 1 in the first case; in the second the default 9 is outside as well, which
        // leaves 0.
        EXPECT_EQ(m.menu->current_char_position, c.shown) << c.name;
        EXPECT_EQ(m.Levelname(), m.menu->characters[c.shown].name) << c.name;
        EXPECT_TRUE(m.Shown(c.shown)) << c.name;
        if (c.stored >= 0) {
            // Falling back is for display: the stored 7 must survive, although the menu shows
            // another character.
            EXPECT_EQ(Stored().getInt("Character", -100), c.stored) << c.name << ": left as it was";
        }
    }
}

TEST_F(MenuManagerTest, AMenuWithoutCharactersShowsNoneAndSaysSo) {
    MenuWorld m(settings(), 0, false, 0);
    EXPECT_EQ(m.log.count("the menu has no characters"), 1);
    // With an empty list even position 0 is out of range, so both calls have to return without
    // indexing into it.
    m.menu->SelectCharacter(0);
    m.menu->PlayAnimCharacter();
    EXPECT_FALSE(Stored().hasKey("Character"));
}

TEST_F(MenuManagerTest, ASelectionOutsideTheListHidesEveryFigureAndChangesNothingElse) {
    MenuWorld m(settings(), 1);
    // 3 is one past the last position and -1 one before the first. The checks expect B to remain
    // the current character and the fight's name although its figure is hidden.
    for (int pos : {3, -1}) {
        m.menu->SelectCharacter(pos);
        m.Step(20);
        EXPECT_EQ(m.ShownFigures(), (std::vector<bool>{false, false, false})) << pos;
        EXPECT_EQ(m.menu->current_char_position, 1) << pos;
        EXPECT_EQ(m.Levelname(), "B") << pos;
        EXPECT_FALSE(Stored().hasKey("Character")) << pos;
    }
}

TEST_F(MenuManagerTest, ThePlaySequenceReachesTheLoadingScreenAfter411Hundredths) {
    MenuWorld m(settings(), 0);
    // The pointer is kept so that the device's voices can be matched to this very clip below.
    auto voice = std::make_shared<engine::AudioClip>();
    voice->length = 2;
    m.menu->characters[2].sfx_finish_voice = engine::Asset<engine::AudioClip>(voice, "voice C");
    m.menu->SelectCharacter(2);
    m.menu->StartTutorial();
    EXPECT_TRUE(m.Playing(*m.menu->animator, 2, "Flash"));
    m.Step(5);
    // The presses come at 0, 0.05 and 0.11 s. The times checked below count from the first, so a
    // later press must not restart the sequence.
    m.menu->StartTutorial();  // PLAY pressed again, then FIGHT!
    m.Step(6);
    EXPECT_TRUE(m.Playing(*m.menu->animatorCamera, 0, "Zoom")) << "0.11 s: the camera zooms";
    EXPECT_TRUE(m.Playing(*m.figures[2], 3, "Speak"));
    m.menu->StartTutorial();
    m.Step(20);
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(m.world.system<engine::AudioSystem>().device());
    int voices = 0;
    // Each match adds 1. The line lasts 2 s and 0.31 s have passed, so one started by any press
    // would still be sounding.
    for (const auto& v : device.voices()) voices += v.clip == voice;
    EXPECT_EQ(voices, 1) << "later presses stacked voice lines";
    // 5 + 6 + 20 + 379 = 410 frames; the single step after this makes 411, or 4.11 s at 0.01 s a
    // frame.
    m.Step(379);
    EXPECT_NE(m.Scene(), "LOADING") << "4.10 s: still on the menu";
    m.Step(1);
    ASSERT_EQ(m.Scene(), "LOADING") << "4.11 s";
    EXPECT_EQ(LoadingManager::Instance(m.world)->sceneType, SceneType::tutorial);
    // Switches the type by hand to read the fight's name without playing the tutorial; "GAME C"
    // shows that the selection reached the loading manager.
    LoadingManager::Instance(m.world)->sceneType = SceneType::game;
    EXPECT_EQ(LoadingManager::Instance(m.world)->GetSceneName(), "GAME C")
        << "the fight after the tutorial is the selected one's";
}

TEST_F(MenuManagerTest, TheIntroMovesTheStartingFigureToTheCentre) {
    MenuWorld m(settings(), 1, true);
    // MenuWorld placed B at x = 300 * 2 = 600 and y = -400, so an x of 0 can come just from the
    // move to the centre.
    const glm::vec3 at = m.figures[1]->object().position();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, -400) << "its height stays";
    EXPECT_FALSE(m.Playing(*m.menu->animator, 2, "Fade_out")) << "the intro shows instead";
}

TEST_F(MenuManagerTest, PanelsFlickAndSwapAfterATenth) {
    MenuWorld m(settings(), 0);
    engine::SceneObject& main = m.world.createObject("Main", &m.menu->object());
    engine::SceneObject& chars = m.world.createObject("Chars", &m.menu->object());
    engine::SceneObject& credits = m.world.createObject("Credits", &m.menu->object());
    // MenuWorld leaves these panels unset, so the test attaches its own after the menu's first
    // frame. All three begin active, which means that credits too has to be switched off.
    m.menu->ui_main_menu = &main;
    m.menu->ui_characters = &chars;
    m.menu->ui_credits = &credits;
    m.menu->StartCharacter();
    EXPECT_TRUE(m.Playing(*m.menu->animator, 2, "Flick"));
    // The old panel stays up while the flick begins; the swap comes ten frames, or 0.1 s, later.
    EXPECT_TRUE(main.activeSelf());
    m.Step(10);
    EXPECT_EQ((std::vector<bool>{main.activeSelf(), chars.activeSelf(), credits.activeSelf()}),
              (std::vector<bool>{false, true, false}));
    m.menu->StartMenu();
    m.Step(10);
    EXPECT_EQ((std::vector<bool>{main.activeSelf(), chars.activeSelf(), credits.activeSelf()}),
              (std::vector<bool>{true, false, false}));
}

}  // namespace
