// The key hints of the tutorial and the fight on the real content name the
// keys and pad buttons as the player has bound them, and follow a rebind
// made while they show (the Controls page over a paused fight).
#include <gtest/gtest.h>

#include <string>

#include "content_world.h"
#include "engine/core/input.h"
#include "engine/core/input_action.h"
#include "engine/core/key_names.h"
#include "engine/core/pad_style.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "support/key_feed.h"

namespace {

struct HintCase {
    const char* name;
    const char* scene;
    const char* hint;  // the hint's object; its words are on "<hint>/<words>"
    const char* words;
    const char* action;  // rebound while the hint shows
    engine::InputDevice device;
    const char* newCode;  // its new key or pad button, by name
    const char* before;
    const char* after;
};

const HintCase kHintCases[] = {
    {"tutorial key", "TUTORIAL", "Lesson/Keys/Hint 0", "Label", "PunchHighLeft",
     engine::InputDevice::Keyboard, "P", "Z", "P"},
    {"tutorial combo", "TUTORIAL", "Lesson/Keys/Hint 5", "Label", "PunchLowLeft",
     engine::InputDevice::Keyboard, "K", "Z X N", "Z K N"},
    {"tutorial pad button", "TUTORIAL", "Lesson/Pad/Hint 0", "Label", "PunchHighLeft",
     engine::InputDevice::Pad, "PadBack", "X", "BACK"},
    {"fight rage cue", "GAME GRUMBOLT", "Interface/Game/Cues/Player Rage Ready", "Words", "Rage",
     engine::InputDevice::Keyboard, "R", "RAGE READY (S)", "RAGE READY (R)"},
};

int codeNamed(engine::InputDevice device, const char* name) {
    return device == engine::InputDevice::Pad ? engine::padButton(name) : engine::keyScancode(name);
}

TEST(KeyHints, NameTheBoundKeyAndFollowARebind) {
    for (const HintCase& c : kHintCases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        openContentScene(world, c.scene);
        engine::SceneObject* hint = world.activeScene().find(c.hint);
        ASSERT_NE(hint, nullptr);
        hint->setActive(true);
        // Shown with its whole group (the pad's hints, the cues, hide until needed).
        for (engine::SceneObject* o = hint->parent(); o; o = o->parent()) o->setActive(true);
        world.step(1.0 / 60.0);
        const engine::UIText* text = world.activeScene()
                                         .find(std::string(c.hint) + "/" + c.words)
                                         ->getComponent<engine::UIText>();
        EXPECT_EQ(text->text, c.before);

        const engine::InputAction* action = engine::InputActions::find(c.action);
        ASSERT_NE(action, nullptr);
        auto out = world.input().bindings().bind(*action, c.device, codeNamed(c.device, c.newCode),
                                                 engine::InputBindings::Conflict::Refuse);
        ASSERT_EQ(out.kind, engine::InputBindings::Outcome::Bound);
        world.step(1.0 / 60.0);
        EXPECT_EQ(text->text, c.after) << "while it shows";

        world.input().bindings().resetToDefaults();
        world.step(1.0 / 60.0);
        EXPECT_EQ(text->text, c.before) << "after a reset";
    }
}

// The fight's cue names the pad's button once a pad button is pressed, also
// while it is hidden, and the key again once a key is.
TEST(KeyHints, TheFightsCueFollowsTheDeviceLastUsed) {
    engine::World world;
    openContentScene(world, "GAME GRUMBOLT");
    const std::string cue = "Interface/Game/Cues/Player Rage Ready";
    const auto* text = world.activeScene().find(cue + "/Words")->getComponent<engine::UIText>();
    const auto press = [&](const char* key) { KeyFeed::tap(world, key, 1.0 / 60.0); };
    EXPECT_EQ(text->text, "RAGE READY (S)");
    press("PadA");
    EXPECT_EQ(text->text, "RAGE READY (RT)");
    press("PadBack");
    EXPECT_EQ(text->text, "RAGE READY (RT)");
    press("Z");
    EXPECT_EQ(text->text, "RAGE READY (S)");
    EXPECT_FALSE(world.activeScene().find(cue)->activeSelf()) << "all along hidden";
}

// The training round's instructions name the keys in brackets; on touch
// they named keys no phone has: there they name the on-screen buttons, and
// on a pad its buttons with the pad's marks.
TEST(KeyHints, TheTrainingsInstructionsNameTheControlsOfTheDeviceLastUsed) {
    engine::World world;
    openContentScene(world, "TRAINING");
    world.step(1.0 / 60.0);
    const auto* text =
        world.activeScene().find("Training/Hint 0/Words")->getComponent<engine::UIText>();
    const auto touch = [&] {
        auto& feed = world.system<KeyFeed>();
        feed.then([](engine::Input& in) { in.pressButton("SpaceBar"); });
        world.step(1.0 / 60.0);
        feed.then([](engine::Input& in) { in.releaseButton("SpaceBar"); });
        world.step(1.0 / 60.0);
    };
    EXPECT_EQ(text->text, "WHEN HIS FISTS GLINT, HOLD BLOCK (SPACE)");
    touch();
    EXPECT_EQ(text->text, "WHEN HIS FISTS GLINT, HOLD BLOCK (BOTTOM LEFT)");
    world.input().bindings().setPadStyle(engine::PadStyle::PlayStation);
    KeyFeed::tap(world, "PadLB", 1.0 / 60.0);
    EXPECT_EQ(text->text, "WHEN HIS FISTS GLINT, HOLD BLOCK (L1)");
    touch();
    KeyFeed::tap(world, "Space", 1.0 / 60.0);
    EXPECT_EQ(text->text, "WHEN HIS FISTS GLINT, HOLD BLOCK (SPACE)") << "back from touch to keys";
}

// The pad's prompts were Xbox letters whatever pad was plugged in: now they
// are the marks of the pad last plugged in or pressed, and change with it.
TEST(KeyHints, PadPromptsUseTheConnectedPadsOwnMarks) {
    struct Case {
        engine::PadStyle style;
        const char* rage;      // the fight's cue
        const char* highLeft;  // the tutorial's first pad button
    };
    const Case cases[] = {{engine::PadStyle::Xbox, "RAGE READY (RT)", "X"},
                          {engine::PadStyle::PlayStation, "RAGE READY (R2)", "\u25A1"},
                          {engine::PadStyle::Nintendo, "RAGE READY (ZR)", "Y"}};
    engine::World fight, tutorial;
    openContentScene(fight, "GAME GRUMBOLT");
    openContentScene(tutorial, "TUTORIAL");
    engine::SceneObject* hint = tutorial.activeScene().find("Lesson/Pad/Hint 0");
    ASSERT_NE(hint, nullptr);
    for (engine::SceneObject* o = hint; o; o = o->parent()) o->setActive(true);
    const auto* rage = fight.activeScene()
                           .find("Interface/Game/Cues/Player Rage Ready/Words")
                           ->getComponent<engine::UIText>();
    const auto* highLeft =
        tutorial.activeScene().find("Lesson/Pad/Hint 0/Label")->getComponent<engine::UIText>();
    KeyFeed::tap(fight, "PadA", 1.0 / 60.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::padStyleName(c.style)));
        // Changed while they show: the pad just plugged in.
        fight.input().bindings().setPadStyle(c.style);
        tutorial.input().bindings().setPadStyle(c.style);
        fight.step(1.0 / 60.0);
        tutorial.step(1.0 / 60.0);
        EXPECT_EQ(rage->text, c.rage);
        EXPECT_EQ(highLeft->text, c.highLeft);
    }
}

TEST(KeyHints, ALongKeyNameWidensItsCap) {
    engine::World world;
    openContentScene(world, "TUTORIAL");
    engine::SceneObject* hint = world.activeScene().find("Lesson/Keys/Hint 0");
    ASSERT_NE(hint, nullptr);
    const float width = hint->getComponent<engine::UIRect>()->size.x;
    auto out = world.input().bindings().bind(
        *engine::InputActions::find("PunchHighLeft"), engine::InputDevice::Keyboard,
        engine::keyScancode("Right Shift"), engine::InputBindings::Conflict::Refuse);
    ASSERT_EQ(out.kind, engine::InputBindings::Outcome::Bound);
    world.step(1.0 / 60.0);
    const auto* text =
        world.activeScene().find("Lesson/Keys/Hint 0/Label")->getComponent<engine::UIText>();
    EXPECT_EQ(text->text, "RIGHT SHIFT");
    const float wide = hint->getComponent<engine::UIRect>()->size.x;
    EXPECT_GT(wide, width);
    // Eleven letters at the label's size need some 0.6 of it each.
    EXPECT_GE(wide, 11 * 0.6f * text->fontSize);
}

}  // namespace
