// The player's touch layout on the fight's buttons: size, opacity and the
// left-handed mirror, followed as the settings change.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "menus/TouchLayout.h"
#include "menus/UIButtons.h"
#include "settings/GameSettings.h"

namespace touchlayouttest {

constexpr double kFrame = 1.0 / 60.0;

// Two of the fight's buttons as its interface has them: a punch high on the
// left edge and the block low on it, dark discs with an icon each.
struct Layout {
    engine::World world;
    engine::UIRect* punch = nullptr;
    engine::UIRect* block = nullptr;
    engine::UIImage* disc = nullptr;
    engine::UIImage* icon = nullptr;
    UIButtons* shown = nullptr;
    TouchLayout* layout = nullptr;

    // Both anchors sit at the parent's lower left corner, so pos is the distance from that corner,
    // and px is the side of a square. The disc is black at opacity 0.3, and the icon, as the first
    // child, keeps the image's default colour.
    engine::UIRect& button(engine::SceneObject& parent, const char* name, glm::vec2 pos, float px) {
        engine::SceneObject& o = world.createObject(name, &parent);
        auto& r = o.addComponent<engine::UIRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = pos;
        r.size = {px, px};
        o.addComponent<engine::UIImage>().color = {0, 0, 0, 0.3f};
        world.createObject("Icon", &o).addComponent<engine::UIImage>();
        return r;
    }

    // With throughButtons a UIButtons group shares the punch's disc with the layout, which is the
    // case where hiding and opacity meet. Without it the layout is the sole owner of the look.
    explicit Layout(bool throughButtons) {
        engine::Log::setStderrEnabled(false);
        engine::SceneObject& root = world.createObject("Controls");
        // Kept inactive until both components have their references, so neither starts with empty
        // lists.
        root.setActive(false);
        punch = &button(root, "HPLeft", {115, 590}, 200);
        block = &button(root, "SpaceBar", {125, 140}, 230);
        disc = punch->getComponent<engine::UIImage>();
        icon = punch->object().child(0)->getComponent<engine::UIImage>();
        if (throughButtons) {
            shown = &root.addComponent<UIButtons>();
            // Just the punch's disc is listed, here and in the layout's discs, so the opacity
            // tests look at the punch and not at the block.
            shown->ui_buttons = {engine::Ref<engine::UIImage>(disc)};
        }
        layout = &root.addComponent<TouchLayout>();
        layout->buttons = {engine::Ref<engine::UIRect>(punch), engine::Ref<engine::UIRect>(block)};
        layout->discs = {engine::Ref<engine::UIImage>(disc)};
        if (shown) layout->shown = engine::Ref<UIButtons>(shown);
        root.setActive(true);
        world.step(kFrame);
    }
    void set(const char* key, int value) {
        // The step after the change gives the layout a frame to take it up, so a test may look as
        // soon as this returns.
        GameSettings::Of(world).Set(key, value);
        world.step(kFrame);
    }
};

TEST(TouchLayout, TheDefaultsKeepTheFightsLook) {
    Layout l(false);
    // These are the values the buttons were built with: the default settings must leave them as
    // they are.
    EXPECT_EQ(l.punch->anchoredPosition, glm::vec2(115, 590));
    EXPECT_EQ(l.punch->size, glm::vec2(200, 200));
    EXPECT_FLOAT_EQ(l.disc->color.a, 0.3f);
    EXPECT_FLOAT_EQ(l.icon->color.a, 1.0f);
}

TEST(TouchLayout, TheLeftHandedMirrorMovesTheButtonsToTheOtherEdgeAndBack) {
    Layout l(false);
    // The mirror moves the anchor's x from 0 to 1 and turns the sign of the x offset, so 125 in
    // from the left becomes 125 in from the right. The y values stay.
    l.set("touch_left_handed", 1);
    // The block, low on the left, is now low on the right, as far in.
    EXPECT_EQ(l.block->anchorMin, glm::vec2(1, 0));
    EXPECT_EQ(l.block->anchorMax, glm::vec2(1, 0));
    EXPECT_EQ(l.block->anchoredPosition, glm::vec2(-125, 140));
    EXPECT_EQ(l.punch->anchoredPosition, glm::vec2(-115, 590));
    EXPECT_EQ(l.punch->size, glm::vec2(200, 200)) << "the mirror keeps the size";
    l.set("touch_left_handed", 0);
    EXPECT_EQ(l.block->anchorMin, glm::vec2(0, 0));
    // Exactly the starting offset again: the layout must work from the original values and not
    // from the mirrored ones, or repeated changes would add up.
    EXPECT_EQ(l.block->anchoredPosition, glm::vec2(125, 140));
}

TEST(TouchLayout, SizeScalesEachButtonAndItsDistanceFromItsCorner) {
    Layout l(false);
    l.set("touch_size", 150);
    EXPECT_EQ(l.punch->size, glm::vec2(300, 300));
    // Size and offset take the same factor: 115 * 1.5 = 172.5 and 590 * 1.5 = 885. For the check
    // below, the block's centre goes to 210, so the centres are 675 apart, while half of the two
    // heights is (300 + 345) / 2 = 322.5.
    EXPECT_EQ(l.punch->anchoredPosition, glm::vec2(172.5f, 885));
    // Bigger buttons further apart: the punch still clears the block.
    EXPECT_GT(l.punch->anchoredPosition.y - l.block->anchoredPosition.y,
              (l.punch->size.y + l.block->size.y) / 2);
    l.set("touch_left_handed", 1);
    EXPECT_EQ(l.punch->anchoredPosition, glm::vec2(-172.5f, 885)) << "size and mirror together";
    l.set("touch_size", 10);  // clamped to the smallest, 50 %
    // Half of the original 200, not of the 300 shown before: each size is taken from the button as
    // built.
    EXPECT_EQ(l.punch->size, glm::vec2(100, 100));
}

TEST(TouchLayout, OpacityFadesDiscAndIconBelowTheDefaultAndDarkensTheDiscAbove) {
    Layout l(false);
    l.set("touch_opacity", 20);
    EXPECT_FLOAT_EQ(l.disc->color.a, 0.2f);
    // The icon fades by the ratio of the chosen opacity to the disc's default, 0.2 / 0.3 = 2/3.
    EXPECT_NEAR(l.icon->color.a, 2.0f / 3.0f, 1e-6);
    l.set("touch_opacity", 100);
    EXPECT_FLOAT_EQ(l.disc->color.a, 1.0f);
    // The same ratio would be above 1 here, so the icon stops at full opacity and only the disc
    // goes on darkening.
    EXPECT_FLOAT_EQ(l.icon->color.a, 1.0f);
}

TEST(TouchLayout, ButtonsHiddenUntilTheFightIsLiveShowWithThePlayersOpacity) {
    Layout l(true);
    // Hiding comes first, so the opacity changes while the disc is clear.
    l.shown->HideButtons();
    l.set("touch_opacity", 60);
    EXPECT_FLOAT_EQ(l.disc->color.a, 0.0f) << "a change must not show hidden buttons";
    l.shown->ShowButtons();
    // Showing must use the 60 % chosen while the buttons were hidden, not the 0.3 they were built
    // with.
    EXPECT_FLOAT_EQ(l.disc->color.a, 0.6f);
    l.set("touch_opacity", 30);
    EXPECT_FLOAT_EQ(l.disc->color.a, 0.3f) << "shown buttons follow at once";
}

}  // namespace touchlayouttest
