/*
 * Checks the canvas-space box that UIRect works out from its anchors, pivot, size, scale and
 * parent, and when a box already read is worked out again. The table-driven cases put a canvas, a
 * panel and a child into a new world, write a RectSetup into the last two and compare the child's
 * box with corners worked out by hand. The later tests cover a rectangle without a canvas, moving
 * a pivot under scaled parents, and kept boxes, which must follow changes except while a
 * LayoutPass is alive.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using engine::UIRect;

// The defaults describe a 100x100 rectangle centred on its parent, and a case that leaves out
// trailing fields gets them. A child of {} inside kPanel thus sits around (960, 540) and spans
// (910, 490) to (1010, 590).
struct RectSetup {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 scale{1.0f};
};

struct AnchorCase {
    // Also becomes the test's name suffix, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    std::string name;
    RectSetup parent;  // inside a 1920x1080 canvas
    RectSetup child;
    UIRect::Box expected;  // the child's box
};

// GoogleTest finds this overload by argument type and uses it when it describes the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

// Overwrites every layout input that a case can set, so the empty position and size given to
// makeElement do not matter. The object must already have a UIRect, because the lookup is
// dereferenced unchecked. Scale belongs to the object's transform, not to the rectangle, and z
// stays 1.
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

// The pivot lands on the anchor point plus the offset, and the size spreads around it. In
// BottomLeftCornerWithOffset that is (760, 440) + (10, 20) = (770, 460), and with pivot (0, 0) the
// box runs from there to (820, 500). With anchors apart, size is added to the span between them:
// in StretchWithInset the width is 400 - 20 = 380 and the height 200 - 40 = 160, shared evenly
// about the centre.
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
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    // The size is never set, so the expected box also fixes the default of 100x100: 1920 - 100 =
    // 1820 and 1080 - 100 = 980.
    EXPECT_EQ(r.canvasBox(), (UIRect::Box{{1820, 980}, {1920, 1080}}));
}

TEST(UIRect, MovePivotToLandsOnTheGivenPointThroughScaledParents) {
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas");
    auto& panel = uitest::makeElement(world, canvas, "Panel", {500, 500}, {400, 400});
    // The uneven scale makes each axis convert differently: 100 canvas units are 200 panel units
    // across but only 50 upwards. A conversion that skipped the scale or mixed up the axes would
    // miss the target.
    panel.setLocalScale({0.5f, 2.0f, 1.0f});
    auto& marker = uitest::makeElement(world, panel, "Marker", {30, 30}, {10, 10});
    auto& rect = *marker.getComponent<UIRect>();
    rect.movePivotTo({700, 300});
    const glm::vec2 p = rect.canvasPivot();
    EXPECT_NEAR(p.x, 700, 1e-3f);
    EXPECT_NEAR(p.y, 300, 1e-3f);
}

// Boxes are kept between frames: after any change to what a box depends on
// (its own fields, an ancestor's, an object's place or scale, the canvas's
// size, a new parent, a rectangle gone), every box is what a world built
// straight in the changed state gives. Boxes are read before the change both
// outside and inside a layout pass, as the game and the UI's draw list do.
TEST(UIRect, KeptBoxesFollowEveryChangeTheyDependOn) {
    struct Tree {
        engine::World* world = nullptr;
        engine::SceneObject *canvas = nullptr, *panel = nullptr, *child = nullptr, *leaf = nullptr,
                            *other = nullptr;
    };
    // Runs once for each of the two worlds of a case, so it must give the same tree each time; any
    // difference would show up as a failed comparison.
    auto build = [](engine::World& world) {
        Tree t;
        t.world = &world;
        t.canvas = &uitest::makeCanvas(world, "Canvas");
        t.panel = &uitest::makeElement(world, *t.canvas, "Panel", {500, 400}, {400, 300});
        t.child = &uitest::makeElement(world, *t.panel, "Child", {50, 60}, {120, 80});
        // Anchors set apart make the child's size follow the panel's, so an outdated panel box
        // would show in the child and the leaf as well.
        t.child->getComponent<UIRect>()->anchorMax = {1, 0.5f};
        t.leaf = &uitest::makeElement(world, *t.child, "Leaf", {10, 10}, {20, 20});
        t.other = &uitest::makeElement(world, *t.canvas, "Other", {1500, 800}, {200, 100});
        return t;
    };
    auto rect = [](engine::SceneObject* o) { return o->getComponent<UIRect>(); };
    struct Case {
        std::string name;
        std::function<void(Tree&)> change;
    };
    // Each change works only through the Tree it is given, so the same function can be applied to
    // both worlds. The "nothing" case is the baseline: two unchanged trees must already agree.
    const std::vector<Case> cases = {
        {"nothing", [](Tree&) {}},
        {"own anchored position",
         [&](Tree& t) {
             // A plain member assignment, with no call on the rectangle that could tell it that
             // its kept box is out of date.
             rect(t.leaf)->anchoredPosition = {-15, 40};
         }},
        {"parent's size",
         [&](Tree& t) {
             rect(t.panel)->size = {640, 120};
         }},
        {"parent's anchors and pivot",
         [&](Tree& t) {
             rect(t.child)->anchorMin = {0.25f, 0.25f};
             rect(t.child)->pivot = {0, 1};
         }},
        {"ancestor's place",
         [&](Tree& t) {
             // Moves the object's transform and leaves the fields of UIRect alone, so comparing
             // only those fields would miss it.
             t.panel->setLocalPosition({-70, 25, 0});
         }},
        {"ancestor's scale",
         [&](Tree& t) {
             t.panel->setLocalScale({0.5f, 1.5f, 1});
         }},
        {"canvas size",
         [&](Tree& t) {
             t.canvas->getComponent<engine::Canvas>()->size = {1280, 720};
         }},
        {"new parent", [&](Tree& t) { t.child->setParent(t.other, false); }},
        {"parent's rectangle gone",
         [&](Tree& t) {
             t.world->destroy(*rect(t.child));
             // After this step the child no longer has a UIRect, while the leaf below it still
             // does and must find its box without that parent.
             t.world->step(uitest::kFrame);
         }},
    };
    for (const Case& c : cases) {
        // Both worlds are new for every case, so changes do not pile up from one case to the next.
        engine::World kept, fresh;
        Tree a = build(kept);
        const std::vector<engine::SceneObject*> elements{a.panel, a.child, a.leaf, a.other};
        for (auto* o : elements) rect(o)->canvasBox();
        {
            // The inner scope ends the pass before the change is made; a pass still alive would go
            // on holding the old boxes.
            const UIRect::LayoutPass pass;
            for (auto* o : elements) rect(o)->canvasBox();
        }
        c.change(a);
        // No box in this world is read here before its change, so there is no earlier result that
        // could be reused.
        Tree b = build(fresh);
        c.change(b);
        const std::vector<engine::SceneObject*> twins{b.panel, b.child, b.leaf, b.other};
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const UIRect* r = rect(elements[i]);
            // Skips the child in the case that destroys its rectangle. The twin needs no check of
            // its own, because the same change was made to it.
            if (!r) continue;
            // Exact equality is intended: both worlds hold the same inputs, so even rounding
            // should come out the same.
            EXPECT_EQ(r->canvasBox(), rect(twins[i])->canvasBox())
                << c.name << ": " << elements[i]->name();
            EXPECT_EQ(r->canvasScale(), rect(twins[i])->canvasScale())
                << c.name << ": " << elements[i]->name();
        }
    }
}

// Inside a layout pass each box is the one first read in it; the next read
// after the pass sees what changed meanwhile.
TEST(UIRect, ALayoutPassHoldsBoxesUntilItEnds) {
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas");
    auto& panel = uitest::makeElement(world, canvas, "Panel", {500, 400}, {400, 300});
    auto& r = *panel.getComponent<UIRect>();
    const UIRect::Box before = r.canvasBox();
    {
        const UIRect::LayoutPass pass;
        EXPECT_EQ(r.canvasBox(), before);
        r.size = {10, 10};
        EXPECT_EQ(r.canvasBox(), before) << "held for the pass";
    }
    // The pass ended with its scope, so the size written during it now counts: 10x10 around the
    // unchanged pivot at (500, 400).
    EXPECT_EQ(r.canvasBox(), (UIRect::Box{{495, 395}, {505, 405}}));
}

}  // namespace
