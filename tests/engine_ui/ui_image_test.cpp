/*
 * Checks what the UI hands to the renderer: the fill of an image, the draw order of the overlay
 * and the font size under scaling. The overlay tests build canvases, step the world one frame and
 * read the draw list that the frame left in the render system. The list runs from back to front,
 * so an item's index is its place in the drawing order.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "ui_fixture.h"

namespace {

TEST(UIImage, FillAmountIsClampedToZeroOne) {
    struct Case {
        float in;
        float shown;
    };
    // The same table serves the setter and the value set straight on the field. NaN needs care:
    // its comparisons are all false, so a plain clamp would let it through, but an empty bar is
    // expected.
    const Case cases[] = {{0.25f, 0.25f},
                          {0.0f, 0.0f},
                          {1.0f, 1.0f},
                          {1.7f, 1.0f},
                          {-0.2f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    engine::World world;
    auto& image = world.createObject("Bar").addComponent<engine::UIImage>();
    for (const Case& c : cases) {
        // The setter clamps before it stores, so the field itself already holds the shown value. A
        // direct write to the field bypasses that, which is why shownFill() has to clamp again on
        // reading.
        image.setFillAmount(c.in);
        EXPECT_EQ(image.fillAmount, c.shown) << "setFillAmount(" << c.in << ")";
        // A health bar fed health / maxHealth below 0 must not draw backwards.
        image.fillAmount = c.in;
        EXPECT_EQ(image.shownFill(), c.shown) << "scene-set " << c.in;
    }
}

// The box an overlay item covers.
engine::UIRect::Box itemBox(const engine::DrawItem& item) {
    // Corners 0 and 2 lie diagonally opposite; for an unrotated item they are the minimum and the
    // maximum of its box.
    const auto c = item.corners();
    return {c[0], c[2]};
}

TEST(UIOverlay, BackToFrontByCanvasOrderThenSceneOrder) {
    engine::World world;
    // The first canvas in the scene sorts above the second.
    auto& top = uitest::makeCanvas(world, "Top", 5);
    // Created after Top but with the lower sort order, so its items must come first in the list.
    auto& bottom = uitest::makeCanvas(world, "Bottom", 0);
    auto& hud = uitest::makeElement(world, top, "Hud", {100, 100}, {50, 50});
    auto& hudImage = hud.addComponent<engine::UIImage>();
    hudImage.fillMethod = engine::FillMethod::Radial;
    // Deliberately above 1 and written past the setter, to show that the draw item gets the
    // clamped value.
    hudImage.fillAmount = 3.0f;
    hud.addComponent<engine::UIText>().text = "x3 hits";
    auto& back = uitest::makeElement(world, bottom, "Back", {960, 540}, {1920, 1080});
    back.addComponent<engine::UIImage>();
    // Front is a child of Back, so it follows its parent in scene order and draws over it.
    auto& front = uitest::makeElement(world, back, "Front", {10, 10}, {20, 20});
    front.addComponent<engine::UIImage>();
    // This element and the next two must leave no item: one is inactive, one has its text switched
    // off, and one has no canvas above it.
    auto& hidden = uitest::makeElement(world, bottom, "Hidden", {0, 0}, {1, 1});
    hidden.addComponent<engine::UIImage>();
    hidden.setActive(false);
    auto& off = uitest::makeElement(world, bottom, "Off", {0, 0}, {1, 1});
    off.addComponent<engine::UIText>().setEnabled(false);
    world.createObject("NoCanvas").addComponent<engine::UIImage>();
    world.step(uitest::kFrame);

    // The canvases installed the overlay: the frame just drawn holds the UI.
    const auto& items = world.system<engine::RenderSystem>().drawList().overlay;
    // Four remain: Back, Front, and the image and text of Hud. ASSERT is used because the indexing
    // below would run past a shorter list.
    ASSERT_EQ(items.size(), 4u) << "inactive, disabled and canvas-less elements are not drawn";
    using Kind = engine::DrawKind;
    EXPECT_EQ(itemBox(items[0]), back.getComponent<engine::UIRect>()->canvasBox());
    EXPECT_EQ(itemBox(items[1]), front.getComponent<engine::UIRect>()->canvasBox())
        << "a child draws over its parent";
    EXPECT_EQ(items[2].kind, Kind::Image);
    EXPECT_EQ(items[2].sortingOrder, 5) << "the higher sort order draws last";
    // Centre 100 with half of 50 on either side gives 75 to 125.
    EXPECT_EQ(itemBox(items[2]), (engine::UIRect::Box{{75, 75}, {125, 125}}));
    EXPECT_EQ(items[2].fill, engine::DrawFill::Radial);
    EXPECT_EQ(items[2].fillAmount, 1.0f) << "a scene-set fill above 1 draws full";
    EXPECT_EQ(items[3].kind, Kind::Text) << "an object's text draws over its image";
    EXPECT_EQ(items[3].text, "x3 hits");
}

TEST(UIOverlay, TextsGrowAndShrinkWithTheirParentsScale) {
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas", 0);
    auto& badge = uitest::makeElement(world, canvas, "Badge", {100, 100}, {200, 80});
    auto& label = uitest::makeElement(world, badge, "Label", {100, 40}, {200, 80});
    label.addComponent<engine::UIText>().fontSize = 40;
    // The scale is set on the badge, not on the label, so the font size has to follow the parent:
    // 40 * 0.5 = 20.
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        badge.setLocalScale({scale, scale, 1});
        world.step(uitest::kFrame);
        const auto& overlay = world.system<engine::RenderSystem>().drawList().overlay;
        // Holds for scale 0 as well: the text keeps its item in the list, with font size 0.
        ASSERT_EQ(overlay.size(), 1u);
        // A badge popped to nothing must not leave its text on screen.
        EXPECT_FLOAT_EQ(overlay[0].fontSize, 40 * scale) << "scale " << scale;
    }
}

}  // namespace
