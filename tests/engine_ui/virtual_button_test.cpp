/*
 * Drives virtual buttons through the pointer router and checks what a component reading the input
 * sees in its own update. Controls builds a canvas with a pointer receiver, two buttons and an
 * InputProbe. A test reports pointer events between frames, then calls step(), which runs one
 * frame and returns the probe's line, such as "H DH " for the first button held and the second
 * newly pressed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_fixture.h"

namespace {

using uitest::kFrame;

// What the fighter's input sampler would see in its update.
class InputProbe : public engine::Component {
    BB_COMPONENT(InputProbe)

public:
    std::vector<std::string> names;
    std::vector<std::string> frames;  // per frame: "D" went down, "H" held, "-" neither
protected:
    void onUpdate() override {
        std::string f;
        for (const auto& n : names) {
            const auto& in = world().input();
            // Went down and held are asked separately, because a tap that starts and ends between
            // two frames gives "D" without "H".
            f += in.buttonDown(n) ? (in.button(n) ? "DH" : "D") : (in.button(n) ? "H" : "-");
            f += ' ';
        }
        frames.push_back(f);
    }
};

struct Controls {
    engine::World world;
    engine::SceneObject* canvas;
    engine::PointerReceiver* receiver;
    engine::VirtualButton* block;
    engine::VirtualButton* punch;
    InputProbe* probe;
    engine::UIPointerRouter* router;

    Controls() {
        canvas = &uitest::makeCanvas(world, "Canvas");
        receiver = &canvas->addComponent<engine::PointerReceiver>();
        block = &uitest::makeVirtualButton(world, *canvas, "SpaceBar", {100, 100});
        punch = &uitest::makeVirtualButton(world, *canvas, "HPLeft", {1800, 100});
        probe = &world.createObject("Sampler").addComponent<InputProbe>();
        // This order fixes the columns of the expected strings: block first, then punch.
        probe->names = {"SpaceBar", "HPLeft"};
        router = &world.system<engine::UIPointerRouter>();
    }
    std::string step() {
        world.step(kFrame);
        return probe->frames.back();
    }
};

TEST(VirtualButton, WentDownAndHeldAcrossFrames) {
    Controls c;
    c.router->pointerDown(0, {1800, 100});
    EXPECT_EQ(c.step(), "- DH ") << "goes down in the frame after the press is reported";
    EXPECT_EQ(c.step(), "- H ") << "holding gives one went-down only";
    c.router->pointerUp(0, {1800, 100});
    EXPECT_EQ(c.step(), "- - ");
    c.router->pointerDown(0, {1800, 100});
    c.router->pointerUp(0, {1800, 100});
    EXPECT_EQ(c.step(), "- D ") << "a tap between two frames still counts as went down";
    EXPECT_EQ(c.step(), "- - ");
}

TEST(VirtualButton, TwoFingersHoldBlockWhileTappingPunch) {
    Controls c;
    c.router->pointerDown(1, {100, 100});
    EXPECT_EQ(c.step(), "DH - ");
    c.router->pointerDown(2, {1800, 100});
    EXPECT_EQ(c.step(), "H DH ");
    // Both events fall between two frames, so no frame sees the button up, yet the second tap must
    // still read as a new press.
    c.router->pointerUp(2, {1800, 100});
    c.router->pointerDown(2, {1800, 100});
    EXPECT_EQ(c.step(), "H DH ") << "a second tap needs no new block press";
    c.router->pointerUp(2, {1800, 100});
    EXPECT_EQ(c.step(), "H - ") << "lifting the punch finger leaves the block held";
    c.router->pointerUp(1, {100, 100});
    EXPECT_EQ(c.step(), "- - ");
}

TEST(VirtualButton, TwoFingersOnOneButtonReleaseWithTheLast) {
    Controls c;
    // Both points lie on the block button, 10 units either side of the point it was placed at.
    c.router->pointerDown(1, {90, 90});
    c.router->pointerDown(2, {110, 110});
    EXPECT_EQ(c.step(), "DH - ");
    c.router->pointerUp(1, {90, 90});
    EXPECT_EQ(c.step(), "H - ") << "the other finger still holds it";
    c.router->pointerUp(2, {110, 110});
    EXPECT_EQ(c.step(), "- - ");
}

TEST(VirtualButton, DisabledReceiverBlocksAndReleases) {
    Controls c;
    c.router->pointerDown(1, {100, 100});
    EXPECT_EQ(c.step(), "DH - ");
    c.receiver->setEnabled(false);
    EXPECT_EQ(c.step(), "- - ") << "locking the controls must not leave the block held";
    c.router->pointerDown(2, {1800, 100});
    // Covers the way round the router as well: press() is called on the button itself.
    c.punch->press();
    EXPECT_EQ(c.step(), "- - ") << "neither touches nor presses reach a locked button";
    // Both fingers are lifted while the receiver is still off, so the "DH" below comes from the
    // new touch and not from one left over.
    c.router->pointerUp(2, {1800, 100});
    c.router->pointerUp(1, {100, 100});
    c.receiver->setEnabled(true);
    c.router->pointerDown(2, {1800, 100});
    EXPECT_EQ(c.step(), "- DH ") << "the opening sequence enables the receiver";
}

TEST(VirtualButton, ReleasesWhenDisabledOrHidden) {
    Controls c;
    c.router->pointerDown(1, {100, 100});
    c.router->pointerDown(2, {1800, 100});
    EXPECT_EQ(c.step(), "DH DH ");
    // Two ways to take a button away under a finger: disabling the component and deactivating its
    // object.
    c.block->setEnabled(false);
    c.punch->object().setActive(false);
    EXPECT_EQ(c.step(), "- - ");
    c.router->pointerUp(1, {100, 100});
    c.router->pointerUp(2, {1800, 100});
    c.step();
    // The fingers were lifted after their buttons had gone, and the router must still have dropped
    // both.
    EXPECT_EQ(c.router->pointersDown(), 0u);
}

TEST(VirtualButton, UnnamedButtonIsASceneErrorOnce) {
    Controls c;
    // Has to be in place before the first press to catch its message. The second press meets the
    // empty name again, and the count of 1 shows that it is not reported anew.
    engine::LogCapture log;
    c.punch->buttonName.clear();
    c.router->pointerDown(0, {1800, 100});
    c.router->pointerUp(0, {1800, 100});
    c.router->pointerDown(0, {1800, 100});
    c.step();
    EXPECT_FALSE(c.punch->pressed());
    EXPECT_EQ(log.count("a virtual button needs a name"), 1);
}

}  // namespace
