// The settings panel on the real content, in one process: its Back button
// clicks although the panel goes at once, and opening and closing it leaves
// no listener behind on the settings' change event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_world.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/content/member_address.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "settings/ControlsPage.h"
#include "settings/GameSettings.h"
#include "settings/SettingsPanel.h"

namespace {

// Runs the panel inside a world the test steps by hand, a sixtieth of a second at a time. A scene
// is opened and, for the fight, paused first; then the panel is opened, used or closed, and the
// world is stepped before its sounds, listeners and objects are looked at. The Controls page's
// lists are the exception: they are read straight after each turn.
constexpr double kPanelDt = 1.0 / 60.0;

struct PanelScene {
    const char* scene;
    const char* pause;  // the operation that pauses it first, "" for none
};

const PanelScene kPanelScenes[] = {
    {"MAIN MENU", ""},
    {"GAME GRUMBOLT", "Game Manager#GameManager.Pause"},
};

// Returns void because ASSERT_TRUE leaves by a plain return, which a function with a result could
// not compile.
void openScene(engine::World& world, const PanelScene& c) {
    openContentScene(world, c.scene);
    // An empty string's first character is its terminator, zero, so the main menu skips the pause.
    if (*c.pause) {
        std::string why;
        ASSERT_TRUE(engine::callOperation(world, c.pause, {}, why)) << why;
        world.step(kPanelDt);
    }
}

bool clickSounds(engine::World& world) {
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(world.system<engine::AudioSystem>().device());
    // A listed voice may already have ended, so isPlaying is asked too; the clip is tested first
    // because a voice may have none.
    for (const auto& v : device.voices())
        if (v.clip && v.clip->file.ends_with("ui_click.wav") && device.isPlaying(v.id)) return true;
    return false;
}

TEST(SettingsPanelBack, ItClicksAfterThePanelIsGone) {
    for (const PanelScene& c : kPanelScenes) {
        SCOPED_TRACE(c.scene);
        engine::World world;
        openScene(world, c);
        ASSERT_NE(SettingsPanel::Open(world), nullptr);
        world.step(kPanelDt);
        engine::SceneObject* back = world.activeScene().find("Settings/Box/Back");
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->getComponent<engine::UIButton>()->click());
        world.step(kPanelDt);
        world.step(kPanelDt);
        EXPECT_FALSE(SettingsPanel::IsOpen(world));
        EXPECT_EQ(world.activeScene().find("Settings"), nullptr);
        // Asked only once the panel's object is out of the scene, so the sound found is one that
        // outlives the panel.
        EXPECT_TRUE(clickSounds(world)) << "the click goes on after the panel";
    }
}

TEST(SettingsPanelListeners, OpeningAndClosingLeavesNoListenerBehind) {
    for (const PanelScene& c : kPanelScenes) {
        SCOPED_TRACE(c.scene);
        engine::World world;
        openScene(world, c);
        GameSettings& settings = GameSettings::Of(world);
        // Counted after the scene has opened, so that listeners of the scene's own belong to the
        // baseline.
        const std::size_t before = settings.changed.entries();
        std::size_t whileOpen = 0;
        for (int i = 0; i < 20; ++i) {
            SettingsPanel* panel = SettingsPanel::Open(world);
            ASSERT_NE(panel, nullptr);
            world.step(kPanelDt);  // the rows start listening
            // The first opening sets the figure for the other nineteen. Were the baseline 2 and
            // the rows 5, each opening should show 7 and each closing 2; one listener left behind
            // would show 3 at the first closing.
            if (i == 0) whileOpen = settings.changed.entries();
            EXPECT_EQ(settings.changed.entries(), whileOpen) << "opening " << i;
            panel->Close();
            world.step(kPanelDt);
            EXPECT_EQ(settings.changed.entries(), before) << "after closing " << i;
        }
        // Without this, rows that never listened would pass the whole loop, with both counts equal
        // to the baseline.
        EXPECT_GT(whileOpen, before) << "the open panel's rows listen";
        // A change after the last close reaches the scene's own listeners only.
        settings.Set("music_volume", 40);
        EXPECT_EQ(settings.Get("music_volume"), 40);
        EXPECT_EQ(settings.changed.entries(), before);
    }
}

// Buttons of the Controls page as tall as the panel's tabs, so they are as
// easy to touch on a phone; so the lists show four rows at a time.
TEST(SettingsControlsPage, ItsButtonsAreAsTallAsTheTabsAndMoreTurnsTheList) {
    engine::World world;
    openContentScene(world, "MAIN MENU");
    SettingsPanel* panel = SettingsPanel::Open(world);
    ASSERT_NE(panel, nullptr);
    panel->ShowPage("Controls");
    world.step(kPanelDt);
    const std::string page = "Settings/Box/Pages/Controls/Controls";
    engine::SceneObject* controls = world.activeScene().find(page);
    ASSERT_NE(controls, nullptr);
    auto* tab =
        world.activeScene().find("Settings/Box/Tabs/Controls")->getComponent<engine::UIRect>();
    int buttons = 0;
    // Walks the page's whole subtree with a stack in place of recursion. Children are pushed
    // before the button test, since its continue would otherwise cut off buttons that lie under
    // plain objects.
    std::vector<engine::SceneObject*> todo{controls};
    while (!todo.empty()) {
        engine::SceneObject* o = todo.back();
        todo.pop_back();
        for (std::size_t i = 0; i < o->childCount(); ++i) todo.push_back(o->child(i));
        if (!o->getComponent<engine::UIButton>()) continue;
        ++buttons;
        EXPECT_GE(o->getComponent<engine::UIRect>()->size.y, tab->size.y) << o->path();
    }
    // The height check passes when no button is found, so the count proves that the walk reached
    // the rows.
    EXPECT_GT(buttons, 8) << "the rows' key and pad buttons were counted";

    auto* view = controls->getComponent<ControlsPage>();
    // Asks for activity in the hierarchy, so a row under a hidden parent counts as hidden. Hidden
    // rows must still be found by path, as the result is used at once.
    const auto shows = [&](const std::string& row) {
        return world.activeScene().find(page + "/" + row)->activeInHierarchy();
    };
    const auto more = [&] {
        return world.activeScene()
            .find(page + "/Heading/More/Label")
            ->getComponent<engine::UIText>()
            ->text;
    };
    EXPECT_TRUE(shows("Fight/PunchHighLeft"));
    EXPECT_FALSE(shows("Fight/Block"));
    EXPECT_EQ(more(), "MORE 1/3");
    view->NextPage();
    EXPECT_FALSE(shows("Fight/PunchHighLeft"));
    EXPECT_TRUE(shows("Fight/Block"));
    EXPECT_FALSE(shows("Fight/Pause"));
    EXPECT_EQ(more(), "MORE 2/3");
    view->NextPage();
    EXPECT_TRUE(shows("Fight/Pause"));
    EXPECT_EQ(more(), "MORE 3/3");
    view->NextPage();
    EXPECT_TRUE(shows("Fight/PunchHighLeft")) << "after the last page, the first";
    // Leaves the first page on purpose: from page 1 the check below could not tell a reset from a
    // page number merely kept.
    view->NextPage();
    view->ShowMenus();
    EXPECT_TRUE(shows("Menu/MenuUp")) << "another list starts on its first page";
    EXPECT_EQ(more(), "MORE 1/2");
}

}  // namespace
