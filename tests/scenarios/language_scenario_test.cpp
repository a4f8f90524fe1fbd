// The language on the real content: read from the settings file, changed on
// the panel's Language row, and shown on the next frame without a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "content_world.h"
#include "engine/core/input_action.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/translation.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_image.h"
#include "match/GameManager.h"
#include "settings/ControlsPage.h"
#include "settings/GameSettings.h"
#include "settings/SettingsPanel.h"
#include "support/temp_folder.h"

namespace {

// Checks that a language chosen by the settings file, by the panel's row or by a direct call
// reaches the texts on screen. Each test calls start() with the JSON to store, acts on the world,
// steps it one frame and then compares texts. drawn() looks at what the overlay would paint, while
// other checks read a component's text directly. All of a test's state sits in its own world and
// temporary folder.
bool drawn(const engine::World& world, const std::string& text) {
    engine::DrawList list;
    engine::appendUiOverlay(world, list);
    for (const auto& item : list.overlay)
        if (item.kind == engine::DrawKind::Text && item.text == text) return true;
    return false;
}

// Reads through streambuf iterators, which keep whitespace, so a search for `"language": "ru"` can
// match its space. A file that can't be opened gives an empty string.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LanguageTest : public TempFolderTest {
protected:
    // The order counts: the file must exist before Settings is built on it, and those settings
    // must be in the world before Load(). The scene opens last, after the stored language has been
    // read.
    void start(const std::string& file) {
        settingsFile = write("settings.json", file);
        world.setSettings(std::make_unique<engine::Settings>(settingsFile));
        GameSettings::Of(world).Load();
        openContentScene(world, "MAIN MENU");
    }
    engine::World world;
    std::filesystem::path settingsFile;
};

TEST_F(LanguageTest, TheStoredLanguageIsShownAndTheRowChangesItAtOnce) {
    start(R"({"language": "de", "music_volume": 40})");
    ASSERT_NE(SettingsPanel::Open(world), nullptr);
    SettingsPanel::Instance(world)->ShowPage("Screen");
    world.step(1.0 / 60);
    engine::SceneObject* row = world.activeScene().find("Settings/Box/Pages/Screen/language");
    ASSERT_NE(row, nullptr);
    auto* view = row->getComponent<SettingsRowView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->value->text, "Deutsch") << "each language by its own name";
    EXPECT_TRUE(drawn(world, "SPRACHE")) << "the row's label in German";
    EXPECT_TRUE(drawn(world, "\u25B8 BILD")) << "the shown page's tab";

    // One step from Deutsch lands on Русский, so this test relies on Russian coming right after
    // German in the list.
    view->Step();
    world.step(1.0 / 60);
    EXPECT_EQ(view->value->text, "Русский");
    EXPECT_TRUE(drawn(world, "ЯЗЫК")) << "the next frame is in the new language";
    EXPECT_TRUE(drawn(world, "\u25B8 ЭКРАН")) << "so are the tabs";
    EXPECT_TRUE(drawn(world, "ЗВУК"));
    const std::string saved = fileText(settingsFile);
    EXPECT_NE(saved.find(R"("language": "ru")"), std::string::npos) << saved;
    // Storing the language must leave the file's other keys as they were.
    EXPECT_NE(saved.find(R"("music_volume": 40)"), std::string::npos) << saved;

    // On past the languages listed after Russian, if any, and the last: back to the first.
    for (std::size_t i = 0; i < world.system<engine::Translation>().languages().size(); ++i) {
        // The loop is bounded by the number of languages, one full round, so a list that never
        // reaches English fails the check below instead of hanging.
        view->Step();
        world.step(1.0 / 60);
        if (view->value->text == "English") break;
    }
    EXPECT_EQ(view->value->text, "English");
    EXPECT_TRUE(drawn(world, "LANGUAGE"));
}

TEST_F(LanguageTest, AnUnknownStoredLanguageIsLoggedAndTheGameSpeaksEnglish) {
    engine::Log::setStderrEnabled(false);
    // The capture has to exist before start(), since the message is logged while the world is
    // being set up.
    engine::LogCapture log;
    start(R"({"language": "tlh"})");
    engine::Log::setStderrEnabled(true);
    EXPECT_EQ(log.count("'tlh'"), 1);
    EXPECT_EQ(world.system<engine::Translation>().language(), "en");
}

TEST_F(LanguageTest, AStoredLanguageThatIsNotATextLeavesTheGameInEnglish) {
    engine::Log::setStderrEnabled(false);
    engine::LogCapture log;
    // The stored value is valid JSON but a number, so this takes the wrong-type path rather than
    // the unknown-name one.
    start(R"({"language": 3})");
    engine::Log::setStderrEnabled(true);
    EXPECT_EQ(world.system<engine::Translation>().language(), "en");
}

TEST_F(LanguageTest, TheScoreAndTheChainFollowALanguageChangedMidFight) {
    start(R"({"language": "de"})");
    openContentScene(world, "GAME GRUMBOLT");
    GameManager* gm = world.components<GameManager>().front();
    for (int i = 0; i < 3; ++i) gm->AddHit(10);
    gm->FinishHits();
    // The German texts are asserted first, so that the Russian ones below can only come from the
    // change.
    ASSERT_EQ(gm->ui_score->text, "90 Pkt.");
    ASSERT_EQ(gm->ui_hits->text, "x3 Treffer");
    world.system<engine::Translation>().setLanguage("ru");
    world.step(1.0 / 60);
    // Left alone they would stay German until the next chain closes.
    EXPECT_EQ(gm->ui_score->text, "90 очков");
    // Russian picks the noun's form by the count: 3 takes "удара", while 90 takes "очков".
    EXPECT_EQ(gm->ui_hits->text, "x3 удара");
}

// What the Controls page last said follows a change of language at once,
// as the rows around it do.
TEST_F(LanguageTest, TheControlsPagesStatusLineFollowsALanguageChange) {
    start(R"({"language": "de"})");
    ASSERT_NE(SettingsPanel::Open(world), nullptr);
    SettingsPanel::Instance(world)->ShowPage("Controls");
    world.step(1.0 / 60);
    auto* page = world.components<ControlsPage>().front();
    const engine::InputAction* punch = engine::InputActions::find("PunchHighLeft");
    ASSERT_NE(punch, nullptr);
    auto& words = world.system<engine::Translation>();
    // Builds the expected line anew on each call, so the same helper gives German before
    // setLanguage and Russian after it. The label and the key names are translated separately,
    // then put into the translated pattern.
    const auto keeps = [&] {
        return words.format(
            "%s KEEPS %s",
            {words.text(ControlsPage::Upper(punch->label)),
             words.keys(world.input().bindings().describe(*punch, engine::InputDevice::Keyboard))});
    };
    // Cancelling a started bind leaves the key unchanged, and the status line then says which key
    // the action keeps.
    page->StartBind(*punch, engine::InputDevice::Keyboard);
    page->Cancel();
    ASSERT_EQ(page->status->text, keeps());
    words.setLanguage("ru");
    world.step(1.0 / 60);
    EXPECT_EQ(page->status->text, keeps());
    // The reset replaces the status message, so the next language change must translate this newer
    // one and not the cancelled bind's.
    page->ResetToDefaults();
    words.setLanguage("es");
    world.step(1.0 / 60);
    EXPECT_EQ(page->status->text, words.text("EVERY CONTROL IS BACK ON ITS DEFAULT"));
}

}  // namespace
