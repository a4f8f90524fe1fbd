/*
 * Checks when a button accepts a click, whether it comes from click(), from pointer events or from
 * the router's clickPath. The parameterised test changes one thing in a small scene and sends a
 * click by both routes, which must agree. Pointer events and scripted clicks are queued until the
 * world steps, so the counts are read after a step, whereas click() acts at once.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_fixture.h"

namespace {

using uitest::kFrame;

// A button at (200, 200) in a canvas, with a panel object between them.
struct ButtonScene {
    engine::World world;
    engine::SceneObject* canvas;
    engine::SceneObject* panel;
    engine::SceneObject* other;
    // The listener counts into this member by reference, so a ButtonScene must not be copied or
    // moved once built.
    uitest::CountedButton button;

    ButtonScene() {
        canvas = &uitest::makeCanvas(world, "Canvas");
        // Panel and Other are plain objects without a UIRect; the button is still placed from the
        // canvas corner, so it is hit at (200, 200).
        panel = &world.createObject("Panel", canvas);
        other = &world.createObject("Other", canvas);
        uitest::makeButton(world, *panel, "Play", {200, 200}, {100, 50}, button);
    }
    engine::SceneObject& buttonObject() { return button.button->object(); }
};

struct ReactCase {
    std::string name;
    std::function<void(ButtonScene&)> change;
    bool reacts;
};

void PrintTo(const ReactCase& c, std::ostream* os) {
    *os << c.name;
}

// A receiver that is present but switched off blocks clicks for its object and for what lies below
// it.
void disabledReceiverOn(engine::SceneObject& o) {
    o.addComponent<engine::PointerReceiver>().setEnabled(false);
}

class ButtonReacts : public testing::TestWithParam<ReactCase> {};

TEST_P(ButtonReacts, ByClickAndByPointer) {
    const ReactCase& c = GetParam();
    ButtonScene s;
    c.change(s);
    s.world.step(kFrame);
    // click() returns whether the button accepted, so a refusal shows in the result as well as in
    // the count.
    EXPECT_EQ(s.button.button->click(), c.reacts);
    EXPECT_EQ(s.button.clicks, c.reacts ? 1 : 0) << "onClick raised by click()";

    auto& router = s.world.system<engine::UIPointerRouter>();
    router.pointerDown(0, {200, 200});
    // The release point differs from the press point but stays inside the button, which spans 150
    // to 250 by 175 to 225.
    router.pointerUp(0, {210, 205});
    s.world.step(kFrame);
    // The count goes on from the direct click above, hence 2 and not 1.
    EXPECT_EQ(s.button.clicks, c.reacts ? 2 : 0) << "onClick raised through the pointer";
}

// A disabled receiver blocks from the button itself, its parent or the canvas, but not from Other,
// a sibling of the parent. The last case shows that merely having a receiver does not block.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ButtonReacts,
    testing::Values(
        ReactCase{"Plain", [](ButtonScene&) {}, true},
        ReactCase{"NotInteractable", [](ButtonScene& s) { s.button.button->interactable = false; },
                  false},
        ReactCase{"ComponentDisabled", [](ButtonScene& s) { s.button.button->setEnabled(false); },
                  false},
        ReactCase{"ParentInactive", [](ButtonScene& s) { s.panel->setActive(false); }, false},
        ReactCase{"DisabledReceiverOnCanvas", [](ButtonScene& s) { disabledReceiverOn(*s.canvas); },
                  false},
        ReactCase{"DisabledReceiverOnParent", [](ButtonScene& s) { disabledReceiverOn(*s.panel); },
                  false},
        ReactCase{"DisabledReceiverOnButton",
                  [](ButtonScene& s) { disabledReceiverOn(s.buttonObject()); }, false},
        ReactCase{"DisabledReceiverElsewhere", [](ButtonScene& s) { disabledReceiverOn(*s.other); },
                  true},
        ReactCase{"EnabledReceiver",
                  [](ButtonScene& s) { s.canvas->addComponent<engine::PointerReceiver>(); }, true}),
    [](const testing::TestParamInfo<ReactCase>& info) { return info.param.name; });

TEST(UIButton, ClicksOnlyWhenThePointerGoesUpOnTheElementItWentDownOn) {
    ButtonScene s;
    uitest::CountedButton other;
    uitest::makeButton(s.world, *s.canvas, "Back", {600, 200}, {100, 50}, other);
    auto& router = s.world.system<engine::UIPointerRouter>();

    // All three events reach the router before one step, so it must handle them in order and not
    // just look at the final position.
    router.pointerDown(0, {200, 200});
    router.pointerMove(0, {600, 200});
    router.pointerUp(0, {600, 200});
    s.world.step(kFrame);
    EXPECT_EQ(s.button.clicks, 0) << "dragged off before release";
    EXPECT_EQ(other.clicks, 0) << "released on a button it did not go down on";

    router.pointerDown(0, {200, 200});
    router.pointerMove(0, {600, 200});
    // (200, 210) is back inside the button; leaving it in between did not cancel the press.
    router.pointerMove(0, {200, 210});
    router.pointerUp(0, {200, 210});
    s.world.step(kFrame);
    EXPECT_EQ(s.button.clicks, 1) << "came back over it before release";

    // Pointer 7 never went down, so there is no pressed element for the up event to click.
    router.pointerUp(7, {200, 200});
    s.world.step(kFrame);
    EXPECT_EQ(s.button.clicks, 1) << "an up with no down is ignored";
}

TEST(UIButton, ClickPathForScriptedInput) {
    ButtonScene s;
    auto& router = s.world.system<engine::UIPointerRouter>();
    // Must exist before the failing lookups below, since their log message is counted through it.
    engine::LogCapture log;
    s.world.step(kFrame);

    // True means that a button was found and the click queued, not that the button accepted it.
    EXPECT_TRUE(router.clickPath("Canvas/Panel/Play"));
    EXPECT_EQ(s.button.clicks, 0) << "routed with the next frame's input";
    s.world.step(kFrame);
    EXPECT_EQ(s.button.clicks, 1);

    EXPECT_FALSE(router.clickPath("Canvas/Nope"));
    EXPECT_FALSE(router.clickPath("Canvas/Panel")) << "an object without a button";
    EXPECT_EQ(log.count("no button at 'Canvas/Nope'"), 1);

    s.button.button->interactable = false;
    // The lookup still succeeds for a dimmed button; the refusal comes when the click is routed in
    // the next step.
    EXPECT_TRUE(router.clickPath("Canvas/Panel/Play"));
    s.world.step(kFrame);
    EXPECT_EQ(s.button.clicks, 1) << "a scripted click obeys the same rules";
}

}  // namespace
