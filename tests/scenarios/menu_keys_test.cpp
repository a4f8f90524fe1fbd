// The main menu on the real content, by keys, in one process: each press acts
// once, whichever panels and dialogs were shown before in the same visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_world.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/ui/ui_rect.h"
#include "menus/IntroMenu.h"
#include "menus/MenuManager.h"
#include "support/key_feed.h"

namespace {

constexpr double kMenuDt = 1.0 / 60.0;

// A later visit of the menu: no intro, no interstitial.
struct MenuVisit {
    engine::World world;
    engine::LogCapture log;

    // `character`: the stored "Character", or -1 for none.
    explicit MenuVisit(int character = -1) {
        engine::Log::setStderrEnabled(false);
        IntroMenu::FirstGameplay(world) = false;
        if (character >= 0) world.settings().setInt(MenuManager::kCharacterKey, character);
        openContentScene(world, "MAIN MENU");
    }
    MenuManager& menu() { return *find("Menu")->getComponent<MenuManager>(); }
    engine::FocusGroup& group(const std::string& path) {
        return *find(path)->getComponent<engine::FocusGroup>();
    }
    static glm::vec2 centre(const engine::SceneObject& o) {
        const auto box = o.getComponent<engine::UIRect>()->canvasBox();
        return (box.min + box.max) * 0.5f;
    }
    engine::SceneObject* find(const std::string& path) { return world.activeScene().find(path); }
    bool shown(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Gives the keys' focus to a button of the panel at `group`.
    void focus(const std::string& group, const std::string& button) {
        this->group(group).focus(find(button)->getComponent<engine::UIButton>());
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

TEST(MenuKeys, TheCharacterPanelOpensOnTheSelectedCardAndAPointerPickTakesTheFocusAlong) {
    MenuVisit v(1);
    ASSERT_GE(v.menu().characters.size(), 3u);
    v.focus("Menu/Main Panel", "Menu/Main Panel/Characters");
    v.tap("Return");
    ASSERT_TRUE(v.shown("Menu/Characters"));
    engine::FocusGroup& cards = v.group("Menu/Characters");
    auto card = [&](int i) {
        return v.menu().characters[i].ui_char_button->getComponent<engine::UIButton>();
    };
    EXPECT_EQ(cards.focused(), card(1)) << "the first card had the focus";
    v.tap("Return");
    EXPECT_EQ(v.world.settings().getInt(MenuManager::kCharacterKey, -1), 1)
        << "Enter at once changed the stored choice";

    // The third card by pointer: the keys' frame follows the selection's.
    auto& pointer = v.world.system<engine::UIPointerRouter>();
    const glm::vec2 at = MenuVisit::centre(card(2)->object());
    pointer.pointerDown(0, at);
    pointer.pointerUp(0, at);
    for (int i = 0; i < 12; ++i) v.world.step(kMenuDt);
    EXPECT_EQ(v.menu().current_char_position, 2);
    EXPECT_EQ(cards.focused(), card(2));
    EXPECT_EQ(MenuVisit::centre(*v.find("Menu/Focus")),
              MenuVisit::centre(*v.find("Menu/Characters/Roster/Cards/Marker")));
}

}  // namespace
