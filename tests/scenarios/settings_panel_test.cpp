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
#include "settings/GameSettings.h"
#include "settings/SettingsPanel.h"

namespace {

constexpr double kPanelDt = 1.0 / 60.0;

struct PanelScene {
    const char* scene;
    const char* pause;  // the operation that pauses it first, "" for none
};

const PanelScene kPanelScenes[] = {
    {"MAIN MENU", ""},
    {"GAME GRUMBOLT", "Game Manager#GameManager.Pause"},
};

void openScene(engine::World& world, const PanelScene& c) {
    openContentScene(world, c.scene);
    if (*c.pause) {
        std::string why;
        ASSERT_TRUE(engine::callOperation(world, c.pause, {}, why)) << why;
        world.step(kPanelDt);
    }
}

bool clickSounds(engine::World& world) {
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(world.system<engine::AudioSystem>().device());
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
        EXPECT_FALSE(SettingsPanel::IsOpen());
        EXPECT_EQ(world.activeScene().find("Settings"), nullptr);
        EXPECT_TRUE(clickSounds(world)) << "the click goes on after the panel";
    }
}

TEST(SettingsPanelListeners, OpeningAndClosingLeavesNoListenerBehind) {
    for (const PanelScene& c : kPanelScenes) {
        SCOPED_TRACE(c.scene);
        engine::World world;
        openScene(world, c);
        GameSettings& settings = GameSettings::Of(world);
        const std::size_t before = settings.changed.entries();
        std::size_t whileOpen = 0;
        for (int i = 0; i < 20; ++i) {
            SettingsPanel* panel = SettingsPanel::Open(world);
            ASSERT_NE(panel, nullptr);
            world.step(kPanelDt);  // the rows start listening
            if (i == 0) whileOpen = settings.changed.entries();
            EXPECT_EQ(settings.changed.entries(), whileOpen) << "opening " << i;
            panel->Close();
            world.step(kPanelDt);
            EXPECT_EQ(settings.changed.entries(), before) << "after closing " << i;
        }
        EXPECT_GT(whileOpen, before) << "the open panel's rows listen";
        // A change after the last close reaches the scene's own listeners only.
        settings.Set("music_volume", 40);
        EXPECT_EQ(settings.Get("music_volume"), 40);
        EXPECT_EQ(settings.changed.entries(), before);
    }
}

}  // namespace
