/*
 * Checks that a group of buttons is tinted, shown and hidden as one, and that its shown opacity is
 * read once from the first button. Each group is built inactive, filled, then switched on and run
 * for a frame before a test calls it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/UIButtons.h"
#include "types/register_all.h"

namespace {

struct Group {
    engine::World world;
    engine::LogCapture log;
    UIButtons* buttons = nullptr;
    std::vector<engine::UIImage*> images;

    // One button per colour; each has a label as its first child.
    explicit Group(const std::vector<engine::Color>& colours) {
        registerAllTypes();
        engine::SceneObject& root = world.createObject("Panel");
        // The list has to be complete before the group wakes, since the opacity is taken from its
        // first entry at that point.
        root.setActive(false);
        buttons = &root.addComponent<UIButtons>();
        for (const auto& c : colours) {
            auto& image = world.createObject("Button", &root).addComponent<engine::UIImage>();
            image.color = c;
            world.createObject("Label", &image.object());
            buttons->ui_buttons.push_back(&image);
            images.push_back(&image);
        }
        root.setActive(true);
        world.step(1.0 / 60);
    }
    bool LabelShown(int i) const { return images[i]->object().child(0)->activeSelf(); }
};

TEST(UIButtons, ShowTintsEveryButtonBlackAtTheFirstOpacityAndHideClearsThem) {
    // The three opacities differ (0.6, 1 and 0.3), so the expected 0.6 can have come from the
    // first button alone.
    Group g({{1, 1, 1, 0.6f}, {0.2f, 0.8f, 0.1f, 1}, {1, 0, 0, 0.3f}});
    const engine::Color shown{0, 0, 0, 0.6f};

    // Showing without an earlier hide still tints and shows everything.
    g.buttons->ShowButtons();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.images[i]->color, shown) << "button " << i;
        EXPECT_TRUE(g.LabelShown(i)) << "button " << i;
    }
    // The second pass hides what is already hidden, which must change nothing.
    for (int pass = 0; pass < 2; ++pass) {
        g.buttons->HideButtons();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.images[i]->color, engine::Color::clear()) << "button " << i;
            EXPECT_FALSE(g.LabelShown(i)) << "button " << i;
        }
    }
    g.buttons->ShowButtons();
    // By now the first image is clear. An opacity read again at this point would be 0 and the
    // buttons would stay invisible.
    EXPECT_EQ(g.images[1]->color, shown) << "the opacity was fixed on creation";
}

TEST(UIButtons, AnEmptyGroupDoesNothing) {
    // With no buttons there is no first image to take an opacity from, and that must not log an
    // error.
    Group g({});
    g.buttons->HideButtons();
    g.buttons->ShowButtons();
    EXPECT_EQ(g.log.errorCount(), 0);
}

}  // namespace
