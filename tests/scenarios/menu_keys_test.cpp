// The main menu on the real content, by keys, in one process: each press acts
// once, whichever panels and dialogs were shown before in the same visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_world.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_focus.h"
#include "menus/IntroMenu.h"
#include "menus/MenuManager.h"
#include "support/key_feed.h"

namespace {

constexpr double kMenuDt = 1.0 / 60.0;

// A later visit of the menu: no intro, no interstitial.
struct MenuVisit {
    engine::World world;
    engine::LogCapture log;

    MenuVisit() {
        engine::Log::setStderrEnabled(false);
        IntroMenu::FirstGameplay = false;
        MenuManager::FirstGame = true;
        openContentScene(world, "MAIN MENU");
    }
    engine::SceneObject* find(const std::string& path) { return world.activeScene().find(path); }
    bool shown(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Gives the keys' focus to a button of the panel at `group`.
    void focus(const std::string& group, const std::string& button) {
        auto* g = find(group)->getComponent<engine::FocusGroup>();
        g->focus(find(button)->getComponent<engine::UIButton>());
    }
    // A press, then a moment for the panels' flick.
    void tap(const char* key) {
        KeyFeed::tap(world, key, kMenuDt);
        for (int i = 0; i < 12; ++i) world.step(kMenuDt);
    }
};

TEST(MenuKeys, APressThatShowsAPanelShownBeforeInTheVisitActsOnce) {
    struct Step {
        const char* focusGroup;  // "" for none
        const char* focusButton;
        const char* key;
        bool quitShown;
        bool creditsShown;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"back out of the quit question from QUIT, then EXIT again",
         {{"Menu/Main Panel", "Menu/Main Panel/Exit", "Return", true, false},
          {"", "", "Right", true, false},
          {"", "", "Escape", false, false},
          // The question's group had QUIT focused: it quit at once.
          {"", "", "Return", true, false},
          // Shown again, it starts on STAY.
          {"", "", "Return", false, false}}},
        {"Escape asks, Escape stays, again and again",
         {{"", "", "Escape", true, false},
          {"", "", "Escape", false, false},
          // Opened and closed in one frame from the second time on.
          {"", "", "Escape", true, false},
          {"", "", "Escape", false, false}}},
        {"CREDITS, back, CREDITS again",
         {{"Menu/Main Panel", "Menu/Main Panel/Credits", "Return", false, true},
          {"", "", "Escape", false, false},
          // The credits' group pressed LIGHTS WARNING on the same press.
          {"Menu/Main Panel", "Menu/Main Panel/Credits", "Return", false, true}}},
    };
    for (const auto& c : cases) {
        MenuVisit v;
        ASSERT_TRUE(v.shown("Menu/Main Panel")) << c.name;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (*s.focusGroup) v.focus(s.focusGroup, s.focusButton);
            v.tap(s.key);
            EXPECT_EQ(v.shown("Menu/Quit"), s.quitShown) << c.name << ", step " << i;
            EXPECT_EQ(v.shown("Menu/Credits"), s.creditsShown) << c.name << ", step " << i;
        }
        EXPECT_FALSE(v.world.app().quitRequested()) << c.name;
        EXPECT_EQ(v.world.activeScene().name(), "MAIN MENU") << c.name;
    }
}

}  // namespace
