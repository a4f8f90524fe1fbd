/*
 * Checks the box that UIRect works out from anchors, offset, size, pivot and scale. The
 * table-driven test builds a canvas, a panel and a child for an AnchorCase, copies the two
 * RectSetups on with apply, and compares the child's canvasBox() with corners worked out by hand.
 * Two plain tests cover a rect with no canvas above it and movePivotTo() below a scaled parent.
 */
#include <string>

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using engine::UIRect;

// The defaults give a 100x100 box centred on the parent, which is what a case written as {} stands
// for. The cases fill the fields by position, so reordering them would change the meaning of the
// table.
struct RectSetup {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 scale{1.0f};
};

struct AnchorCase {
    // Doubles as the test's name suffix, so it must be unique in the table and hold just letters,
    // digits and underscores.
    std::string name;
    RectSetup parent;  // inside a 1920x1080 canvas
    RectSetup child;
    UIRect::Box expected;  // the child's box
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

void apply(engine::SceneObject& o, const RectSetup& s) {
    auto& r = *o.getComponent<UIRect>();
    r.anchorMin = s.anchorMin;
    r.anchorMax = s.anchorMax;
    r.anchoredPosition = s.anchoredPosition;
    r.size = s.size;
    r.pivot = s.pivot;
    o.setLocalScale({s.scale, 1.0f});
}

class Anchoring : public testing::TestWithParam<AnchorCase> {};

TEST_P(Anchoring, ChildBoxInsideParent) {
    const AnchorCase& c = GetParam();
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas");
    auto& parent = uitest::makeElement(world, canvas, "Panel", {}, {});
    apply(parent, c.parent);
    auto& child = uitest::makeElement(world, parent, "Child", {}, {});
    apply(child, c.child);
    const UIRect::Box box = child.getComponent<UIRect>()->canvasBox();
    EXPECT_NEAR(box.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(box.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(box.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(box.max.y, c.expected.max.y, 1e-3f);
}

// The parent used by most cases: 400x200 centred on the canvas, so its box
// is (760, 440)-(1160, 640).
const RectSetup kPanel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};

// A point anchor places the pivot, and size is the full extent: BottomLeftCornerWithOffset starts
// at (760, 440), adds (10, 20) and spans 50x40 up to (820, 500). Spread anchors make size an
// addition to their span: in StretchWithInset 400x200 plus (-20, -40) leaves 380x160, still
// centred on (960, 540). In ParentScaleShrinksChild the offset of 100 counts as 50, so the centre
// is at x 1010 and the halved width reaches from 985 to 1035.
INSTANTIATE_TEST_SUITE_P(
    Rects, Anchoring,
    testing::Values(
        AnchorCase{"CentredInParent", kPanel, {}, {{910, 490}, {1010, 590}}},
        AnchorCase{"BottomLeftCornerWithOffset",
                   kPanel,
                   {{0, 0}, {0, 0}, {10, 20}, {50, 40}, {0, 0}},
                   {{770, 460}, {820, 500}}},
        AnchorCase{"TopRightPivot",
                   kPanel,
                   {{1, 1}, {1, 1}, {0, 0}, {50, 40}, {1, 1}},
                   {{1110, 600}, {1160, 640}}},
        AnchorCase{"StretchFillsParent",
                   kPanel,
                   {{0, 0}, {1, 1}, {0, 0}, {0, 0}},
                   {{760, 440}, {1160, 640}}},
        AnchorCase{"StretchWithInset",
                   kPanel,
                   {{0, 0}, {1, 1}, {0, 0}, {-20, -40}},
                   {{770, 460}, {1150, 620}}},
        AnchorCase{"HorizontalBarAlongTop",
                   kPanel,
                   {{0, 1}, {1, 1}, {0, 0}, {0, 30}, {0.5f, 1}},
                   {{760, 610}, {1160, 640}}},
        AnchorCase{"ParentAnchoredToCanvasCorner",
                   {{1, 0}, {1, 0}, {-100, 50}, {200, 100}, {0.5f, 0.5f}},
                   {},
                   {{1770, 0}, {1870, 100}}},
        // Half scale on the panel shrinks the child about the panel's
        // centre (960, 540), offset included.
        AnchorCase{"ParentScaleShrinksChild",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}},
                   {{985, 515}, {1035, 565}}},
        AnchorCase{"OwnScaleAboutPivot",
                   kPanel,
                   {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, {2, 2}},
                   {{760, 440}, {960, 640}}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST(UIRect, OutsideACanvasTheDesignCanvasIsTheParent) {
    engine::World world;
    auto& o = world.createObject("Loose");
    auto& r = o.addComponent<UIRect>();
    // The size is not set, so the expected box also pins the default 100x100: one corner sits at
    // (1920, 1080), the other 100 less on both axes.
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    EXPECT_EQ(r.canvasBox(), (UIRect::Box{{1820, 980}, {1920, 1080}}));
}

TEST(UIRect, MovePivotToLandsOnTheGivenPointThroughScaledParents) {
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas");
    auto& panel = uitest::makeElement(world, canvas, "Panel", {500, 500}, {400, 400});
    // Unequal scales show whether the way back to panel units is worked out per axis: one canvas
    // unit is two panel units in x but half a unit in y.
    panel.setLocalScale({0.5f, 2.0f, 1.0f});
    auto& marker = uitest::makeElement(world, panel, "Marker", {30, 30}, {10, 10});
    auto& rect = *marker.getComponent<UIRect>();
    rect.movePivotTo({700, 300});
    const glm::vec2 p = rect.canvasPivot();
    EXPECT_NEAR(p.x, 700, 1e-3f);
    EXPECT_NEAR(p.y, 300, 1e-3f);
}

}  // namespace
