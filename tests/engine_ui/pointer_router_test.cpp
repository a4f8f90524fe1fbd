/*
 * Checks which UI element a pointer hits and which button a press and release belong to. The
 * parameterised cases each build a small scene around one probed point, step the world one frame
 * and compare the name of the element the router finds there. The last test feeds down and up
 * events for two pointers and steps the world, since clicks are raised during the step.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

// Which element a pointer going down at (500, 500) takes.
struct TopCase {
    std::string name;
    std::function<void(engine::World&)> build;
    std::string expected;  // the element's object name; empty: none
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a case
// would be shown as raw bytes.
void PrintTo(const TopCase& c, std::ostream* os) {
    *os << c.name;
}

// The box runs from 450 to 550 on both axes, so buttons made here cover the probed point and
// overlap each other completely.
void button(engine::World& w, engine::SceneObject& parent, const std::string& name) {
    uitest::makeElement(w, parent, name, {500, 500}, {100, 100}).addComponent<engine::UIButton>();
}

class Topmost : public testing::TestWithParam<TopCase> {};

TEST_P(Topmost, PointerTakesTheTopElement) {
    const TopCase& c = GetParam();
    engine::World world;
    c.build(world);
    world.step(1.0 / 60);
    auto& router = world.system<engine::UIPointerRouter>();
    engine::Component* e = router.elementAt({500, 500});
    // No hit is a null pointer, which is turned into an empty string so that it can be compared
    // with the expected name.
    EXPECT_EQ(e ? e->object().name() : std::string(), c.expected);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Hits, Topmost,
    testing::Values(TopCase{"LaterInSceneOnTop",
                            [](engine::World& w) {
                                auto& canvas = uitest::makeCanvas(w, "Canvas");
                                button(w, canvas, "First");
                                button(w, canvas, "Second");
                            },
                            "Second"},
                    TopCase{"HigherSortOrderWinsOverSceneOrder",
                            [](engine::World& w) {
                                // High is created first, so scene order alone would put OnLow on
                                // top; sort order 2 against 1 has to overrule it.
                                auto& high = uitest::makeCanvas(w, "High", 2);
                                auto& low = uitest::makeCanvas(w, "Low", 1);
                                button(w, high, "OnHigh");
                                button(w, low, "OnLow");
                            },
                            "OnHigh"},
                    TopCase{"PanelShieldsButtonsUnderIt",
                            [](engine::World& w) {
                                // Pause covers the full 1920 x 1080 area and comes after Punch, so
                                // it lies on top. An image with no button around it stops the
                                // pointer but is not returned itself, which is why the expected
                                // name is empty.
                                auto& canvas = uitest::makeCanvas(w, "Canvas");
                                button(w, canvas, "Punch");
                                uitest::makeElement(w, canvas, "Pause", {960, 540}, {1920, 1080})
                                    .addComponent<engine::UIImage>();
                            },
                            ""},
                    TopCase{"ImageThatTakesNoPointerLetsThrough",
                            [](engine::World& w) {
                                // The same scene as the shield case except for raycastTarget, so
                                // the flag alone accounts for the different result.
                                auto& canvas = uitest::makeCanvas(w, "Canvas");
                                button(w, canvas, "Punch");
                                uitest::makeElement(w, canvas, "Glow", {960, 540}, {1920, 1080})
                                    .addComponent<engine::UIImage>()
                                    .raycastTarget = false;
                            },
                            "Punch"},
                    TopCase{"IconOnAButtonClicksTheButton",
                            [](engine::World& w) {
                                auto& canvas = uitest::makeCanvas(w, "Canvas");
                                button(w, canvas, "Play");
                                auto& play = *canvas.findChild("Play");
                                // Built by hand because makeElement pins both anchors to one
                                // corner. Anchors from 0 to 1 with size 0 stretch the icon over
                                // the whole button, so it covers the probed point; its image would
                                // shield the pointer, but the hit goes to the button that contains
                                // it.
                                auto& icon = w.createObject("Icon", &play);
                                auto& r = icon.addComponent<engine::UIRect>();
                                r.anchorMin = {0, 0};
                                r.anchorMax = {1, 1};
                                r.size = {0, 0};
                                icon.addComponent<engine::UIImage>();
                            },
                            "Play"},
                    TopCase{"LockedCanvasLetsTheOneBelowTakeIt",
                            [](engine::World& w) {
                                // Locked sorts above Below, so Punch would normally win. The
                                // disabled receiver takes its whole canvas out of the search, and
                                // the pointer falls through to Menu.
                                auto& below = uitest::makeCanvas(w, "Below", 0);
                                auto& locked = uitest::makeCanvas(w, "Locked", 1);
                                locked.addComponent<engine::PointerReceiver>().setEnabled(false);
                                button(w, below, "Menu");
                                button(w, locked, "Punch");
                            },
                            "Menu"},
                    TopCase{"OutsideEveryElement",
                            [](engine::World& w) {
                                // Far spans 75 to 125 on both axes, well away from (500, 500).
                                auto& canvas = uitest::makeCanvas(w, "Canvas");
                                uitest::makeElement(w, canvas, "Far", {100, 100}, {50, 50})
                                    .addComponent<engine::UIButton>();
                            },
                            ""}),
    [](const testing::TestParamInfo<TopCase>& info) { return info.param.name; });

TEST(UIPointerRouter, TwoPointersOnTwoButtonsClickIndependently) {
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas");
    uitest::CountedButton a, b;
    uitest::makeButton(world, canvas, "A", {200, 200}, {100, 100}, a);
    uitest::makeButton(world, canvas, "B", {600, 200}, {100, 100}, b);
    auto& router = world.system<engine::UIPointerRouter>();
    // The first argument identifies the pointer, and each one keeps its own pressed element: 1
    // holds A while 2 holds B.
    router.pointerDown(1, {200, 200});
    router.pointerDown(2, {600, 200});
    // The second finger lifts first, so B has to click while A is still held.
    router.pointerUp(2, {600, 200});
    world.step(1.0 / 60);
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(a.clicks, 0) << "the first finger is still down";
    // Finger 1 lifts at the centre of B without a move event before it, so the position given with
    // the up event decides where it was released.
    router.pointerUp(1, {600, 200});
    world.step(1.0 / 60);
    EXPECT_EQ(a.clicks, 0) << "released over B, but it went down on A";
    EXPECT_EQ(b.clicks, 1) << "B was not where this finger went down";
}

}  // namespace
