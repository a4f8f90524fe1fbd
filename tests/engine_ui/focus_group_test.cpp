// Keyboard and gamepad play of button groups: moving the focus, pressing,
// going back, and which group takes the keys.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/describe.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_types.h"
#include "support/key_feed.h"
#include "ui_fixture.h"

namespace {

using uitest::CountedButton;
using uitest::kFrame;

// A 2 x 2 grid of buttons on a panel, a dimmed one below it, and a marker.
//   Play (500, 700)    Shop (900, 700)
//   Quit (500, 500)    Help (900, 500)
//            Dim (500, 300), not interactable
struct Panel {
    engine::World world;
    engine::SceneObject* canvas = nullptr;
    engine::FocusGroup* group = nullptr;
    engine::UIRect* marker = nullptr;
    // Each click listener keeps a reference to its entry here. A std::map leaves entries in place
    // when others are added; a container that moves them would break the counting. Look up
    // existing names only: b[] adds an entry with a null button for an unknown one, and Focused()
    // would match that when nothing has the focus.
    std::map<std::string, CountedButton> b;
    int backs = 0;

    Panel() {
        engine::registerUiTypes(engine::TypeRegistry::global());
        canvas = &uitest::makeCanvas(world, "Canvas");
        // The canvas stays hidden while the panel is put together, so the group is first shown
        // with its buttons, marker and listener already set. The step after showing it lets the
        // group pick its first focus.
        canvas->setActive(false);
        auto& panel = uitest::makeElement(world, *canvas, "Panel", {700, 540}, {1000, 800});
        for (auto [name, x, y] : {std::tuple{"Play", 500, 700}, std::tuple{"Shop", 900, 700},
                                  std::tuple{"Quit", 500, 500}, std::tuple{"Help", 900, 500},
                                  std::tuple{"Dim", 500, 300}})
            uitest::makeButton(world, *canvas, name, {x, y}, {200, 80}, b[name]);
        b["Dim"].button->interactable = false;
        marker = &uitest::makeElement(world, *canvas, "Marker", {0, 0}, {10, 10})
                      .getComponent<engine::UIRect>()[0];
        group = &panel.addComponent<engine::FocusGroup>();
        group->buttons = {b["Play"].button, b["Shop"].button, b["Quit"].button, b["Help"].button,
                          b["Dim"].button};
        group->marker = marker;
        group->onBack.listen([this] { ++backs; });
        canvas->setActive(true);
        world.step(kFrame);
    }
    void Tap(const char* key) { KeyFeed::tap(world, key, kFrame); }
    std::string Focused() const {
        for (const auto& [name, cb] : b)
            if (cb.button == group->focused()) return name;
        return "";
    }
};

TEST(FocusGroup, ArrowsMoveToTheNearestButtonThatWayAndPassOverDimmedOnes) {
    Panel p;
    EXPECT_EQ(p.Focused(), "Play") << "the first listed button takes the focus";
    struct Step {
        const char* key;
        const char* focused;
    };
    // The steps form one path, each starting where the last one ended. y grows upwards, so Down
    // leads from Shop at y 700 to Help at y 500.
    const Step steps[] = {
        {"Right", "Shop"}, {"Right", "Shop"},                    // nothing further right: it stays
        {"Down", "Help"},  {"Left", "Quit"},  {"Down", "Quit"},  // the only button below is dimmed
        {"Up", "Play"},
    };
    for (const auto& s : steps) {
        p.Tap(s.key);
        EXPECT_EQ(p.Focused(), s.focused) << "after " << s.key;
    }
}

TEST(FocusGroup, TheMarkerSitsOnTheFocusedButtonAtItsSizePlusPadding) {
    Panel p;
    p.Tap("Down");
    // Down moves from Play to Quit, hence the centre (500, 500).
    const auto box = p.marker->canvasBox();
    EXPECT_EQ((box.min + box.max) * 0.5f, glm::vec2(500, 500));
    EXPECT_EQ(box.max - box.min, glm::vec2(200, 80) + p.group->markerPadding);
    EXPECT_TRUE(p.marker->object().activeSelf());
}

TEST(FocusGroup, EnterOrPadAPressesTheFocusedButtonAndEscapeOrPadBGoesBack) {
    Panel p;
    // Moving off the first button shows that the keys press the focused button and not simply the
    // first in the list.
    p.Tap("Right");
    p.Tap("Return");
    p.Tap("PadA");
    EXPECT_EQ(p.b["Shop"].clicks, 2);
    EXPECT_EQ(p.b["Play"].clicks, 0);
    p.Tap("Escape");
    p.Tap("PadB");
    EXPECT_EQ(p.backs, 2);
    EXPECT_EQ(p.b["Shop"].clicks, 2) << "going back presses nothing";
}

TEST(FocusGroup, TheGroupShownLastTakesTheKeysAndGivesThemBackWhenHidden) {
    Panel p;
    auto& dialog = uitest::makeElement(p.world, *p.canvas, "Dialog", {700, 540}, {400, 300});
    // Hidden while it is filled, so that showing it later makes it the group shown last.
    dialog.setActive(false);
    CountedButton yes;
    uitest::makeButton(p.world, dialog, "Yes", {700, 540}, {200, 80}, yes);
    dialog.addComponent<engine::FocusGroup>();
    dialog.setActive(true);
    p.world.step(kFrame);
    EXPECT_FALSE(p.group->hasKeys());
    p.Tap("Return");
    EXPECT_EQ(yes.clicks, 1) << "with no list, the buttons below the group";
    EXPECT_EQ(p.b["Play"].clicks, 0) << "the panel under the dialog does not react";
    // Hiding takes effect on the keys after a step. The panel's focus is still on Play, so the
    // next Return clicks it, while the count for Yes stays at 1.
    dialog.setActive(false);
    p.world.step(kFrame);
    EXPECT_TRUE(p.group->hasKeys());
    p.Tap("Return");
    EXPECT_EQ(p.b["Play"].clicks, 1);
    EXPECT_EQ(yes.clicks, 1);
}

TEST(FocusGroup, AFocusedButtonThatCannotReactAnyMoreGivesTheFocusToTheFirstThatCan) {
    Panel p;
    p.Tap("Right");
    p.b["Shop"].button->object().setActive(false);
    // The focus is corrected during a step, so the check has to come after one. focus() below
    // works at once and needs none.
    p.world.step(kFrame);
    EXPECT_EQ(p.Focused(), "Play");
    p.group->focus(p.b["Help"].button);
    EXPECT_EQ(p.Focused(), "Help") << "scene events may focus a button";
    // Shop is hidden and Dim was never interactable, so after these three no listed button can
    // react, and press() has to report false.
    p.b["Play"].button->interactable = false;
    p.b["Quit"].button->interactable = false;
    p.b["Help"].button->interactable = false;
    p.world.step(kFrame);
    EXPECT_EQ(p.group->focused(), nullptr);
    EXPECT_FALSE(p.marker->object().activeSelf()) << "no focus, no marker";
    EXPECT_FALSE(p.group->press());
}

}  // namespace
