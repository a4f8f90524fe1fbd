// Rebinding actions to keys and pad buttons: what the controls page does
// with a press, and what is kept in (and read back from) the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "support/temp_folder.h"

namespace inputbindingstest {

using engine::InputAction;
using engine::InputBindings;
using engine::InputDevice;
using engine::keyScancode;
using engine::kNoCode;
using engine::padButton;
using Outcome = InputBindings::Outcome;
using Conflict = InputBindings::Conflict;

// The first four actions share the group "Test", so a key held by one is taken for the other
// three; the tests start from these defaults.
constexpr InputAction Jab{"TestJab", "Jab", "Test", {"A"}, {"PadA"}};
constexpr InputAction Hook{"TestHook", "Hook", "Test", {"B"}, {"PadB"}};
// Two defaults on each device, as the block has both shoulders.
constexpr InputAction Guard{"TestGuard", "Guard", "Test", {"C", "D"}, {"PadLB", "PadRB"}};
// No key by default (a pad-only control).
constexpr InputAction Bare{"TestBare", "Bare", "Test", {}, {"PadX"}};
// Another group may share a key: it is never read at the same time.
constexpr InputAction Other{"TestOther", "Other", "Elsewhere", {"A"}, {"PadA"}};

// An absent name becomes kNoCode, so keys("Z") leaves the second place empty and keys(nullptr)
// stands for an action with no key at all.
InputBindings::Codes keys(const char* a, const char* b = nullptr) {
    return {a ? keyScancode(a) : kNoCode, b ? keyScancode(b) : kNoCode};
}

class InputBindingsTest : public TempFolderTest {
protected:
    void SetUp() override {
        // load is handed only the settings, so the actions it knows must come from this list. The
        // order counts: Hook is added before Guard, and of two stored bindings that clash the
        // later action goes back to its default.
        for (const InputAction* a : {&Jab, &Hook, &Guard, &Bare, &Other})
            engine::InputActions::add(*a);
        std::filesystem::create_directories(dir);
    }
    std::filesystem::path file() const { return dir / "settings.json"; }
    InputBindings bindings;
};

struct BindCase {
    // Becomes part of the test's name, so gtest needs it unique in the suite and made of letters,
    // digits and underscores.
    const char* name;
    const InputAction* action;
    const char* key;
    Conflict conflict;
    Outcome::Kind kind;
    // The action that already holds the key, for a refusal as well as a swap; null when none
    // stands in the way, and then otherAfter is not checked.
    const InputAction* other;
    InputBindings::Codes after;         // the action's keys afterwards
    InputBindings::Codes otherAfter{};  // the other's, when there is one
    friend void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }
};

class Bind : public InputBindingsTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(Bind, APressGivesTheActionThatKeyOrSaysWhoHasIt) {
    const BindCase& c = GetParam();
    // The fixture is made anew for each case, so the bind starts from the defaults and the cases
    // may run in any order.
    const Outcome out =
        bindings.bind(*c.action, InputDevice::Keyboard, keyScancode(c.key), c.conflict);
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_EQ(out.other, c.other);
    EXPECT_EQ(bindings.codes(*c.action, InputDevice::Keyboard), c.after);
    // The holder is checked too: a refusal must leave its keys alone, and a swap must hand it the
    // asker's old key.
    if (c.other) {
        EXPECT_EQ(bindings.codes(*c.other, InputDevice::Keyboard), c.otherAfter);
    }
    // The pad's bindings are another list: a key never moves them.
    EXPECT_EQ(bindings.codes(*c.action, InputDevice::Pad),
              InputBindings::defaults(*c.action, InputDevice::Pad));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bind,
    ::testing::Values(BindCase{"FreeKeyIsBound", &Jab, "Z", Conflict::Refuse, Outcome::Bound,
                               nullptr, keys("Z")},
                      BindCase{"UsedKeyIsRefused", &Jab, "B", Conflict::Refuse, Outcome::Refused,
                               &Hook, keys("A"), keys("B")},
                      BindCase{"UsedKeyIsSwapped", &Jab, "B", Conflict::Swap, Outcome::Swapped,
                               &Hook, keys("B"), keys("A")},
                      // The guard gives up both of its keys; the jab's old one goes to it.
                      BindCase{"OneOfTwoKeysIsSwapped", &Jab, "D", Conflict::Swap, Outcome::Swapped,
                               &Guard, keys("D"), keys("A")},
                      // A swap would leave the hook with no key: refused.
                      BindCase{"SwapWithNothingToGiveIsRefused", &Bare, "B", Conflict::Swap,
                               Outcome::Refused, &Hook, keys(nullptr), keys("B")},
                      BindCase{"ItsOwnKeyKeepsBothKeys", &Guard, "D", Conflict::Refuse,
                               Outcome::Unchanged, nullptr, keys("C", "D")},
                      BindCase{"AnotherGroupsKeyIsFree", &Other, "B", Conflict::Refuse,
                               Outcome::Bound, nullptr, keys("B")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputBindingsTest, ACodeNoKeyHasIsRefusedAndChangesNothing) {
    // Swap is the bolder choice, and even so a code that names nothing moves no binding.
    EXPECT_EQ(bindings.bind(Jab, InputDevice::Keyboard, 999, Conflict::Swap).kind,
              Outcome::Unknown);
    EXPECT_EQ(bindings.bind(Jab, InputDevice::Pad, 99, Conflict::Swap).kind, Outcome::Unknown);
    EXPECT_EQ(bindings.codes(Jab, InputDevice::Keyboard), keys("A"));
}

TEST_F(InputBindingsTest, InputReadsTheBoundKeyAndNoLongerTheOldOne) {
    engine::Input in;
    in.bindings().bind(Jab, InputDevice::Keyboard, keyScancode("Z"), Conflict::Swap);
    in.bindings().bind(Jab, InputDevice::Pad, padButton("PadY"), Conflict::Swap);
    in.pressKey("A");
    in.pressKey("PadA");
    EXPECT_FALSE(in.actionDown(Jab)) << "the old key and button must not punch any more";
    in.pressKey("Z");
    EXPECT_TRUE(in.actionDown(Jab));
    // Without a device either one counts; with a device only that one does, so the Z press shows
    // for the keyboard and not for the pad.
    EXPECT_TRUE(in.actionDown(Jab, InputDevice::Keyboard));
    EXPECT_FALSE(in.actionDown(Jab, InputDevice::Pad));
    // Z is never released, so the new frame ends the press but not the hold.
    in.beginFrame();
    EXPECT_FALSE(in.actionDown(Jab)) << "went down lasts one frame";
    EXPECT_TRUE(in.action(Jab)) << "held while the key is";
    in.pressKey("PadY");
    in.pressKey("M");
    EXPECT_TRUE(in.actionDown(Jab, InputDevice::Pad));
    // What the bind dialog reads: this frame's press on each device.
    EXPECT_EQ(in.codeDown(InputDevice::Keyboard), keyScancode("M")) << "Z went down last frame";
    EXPECT_EQ(in.codeDown(InputDevice::Pad), padButton("PadY"));
    EXPECT_EQ(in.bindings().describe(Jab, InputDevice::Pad), "Y");
    EXPECT_EQ(in.bindings().describe(Guard, InputDevice::Keyboard), "C / D");
}

// Pad buttons are named with the marks of the pad in the player's hands,
// and a new pad's marks show as a change like a rebind.
TEST(InputBindingsPadStyle, PadButtonsAreNamedAsTheConnectedPadPrintsThem) {
    constexpr InputAction Stick{"TestStick", "Stick", "Test", {}, {"PadUp", "PadStickUp"}};
    constexpr InputAction Rage{"TestRage", "Rage", "Test", {}, {"PadRT"}};
    struct Case {
        engine::PadStyle style;
        const char* jab;  // the bottom face button
        const char* guard;
        const char* rage;
    };
    // Xbox must stay first. A new InputBindings already has that style, so setting it leaves the
    // revision alone, while each later row changes the style and must move it.
    const Case cases[] = {{engine::PadStyle::Xbox, "A", "LB / RB", "RT"},
                          {engine::PadStyle::PlayStation, "\u2715", "L1 / R1", "R2"},
                          {engine::PadStyle::Nintendo, "B", "L / R", "ZR"}};
    InputBindings b;
    for (const Case& c : cases) {
        const std::uint64_t before = b.revision();
        b.setPadStyle(c.style);
        EXPECT_EQ(b.revision() != before, c.style != engine::PadStyle::Xbox);
        EXPECT_EQ(b.describe(Jab, InputDevice::Pad), c.jab);
        EXPECT_EQ(b.describe(Guard, InputDevice::Pad), c.guard);
        EXPECT_EQ(b.describe(Rage, InputDevice::Pad), c.rage);
        EXPECT_EQ(b.describe(Stick, InputDevice::Pad), "D-pad Up / Stick Up");
        EXPECT_EQ(b.describe(Guard, InputDevice::Keyboard), "C / D") << "keys keep their names";
    }
}

TEST_F(InputBindingsTest, BindingsPersistAndResetToDefaultsLeavesNothingStored) {
    {
        // The block ends this Settings before the next one opens the file, so the checks below see
        // what reached the disk.
        engine::Settings settings(file());
        settings.setInt("TutorialDone", 1);
        bindings.bind(Jab, InputDevice::Keyboard, keyScancode("B"), Conflict::Swap);
        // One bind replaces both shoulders, so the guard is left on PadY alone and one stored
        // number restores it.
        bindings.bind(Guard, InputDevice::Pad, padButton("PadY"), Conflict::Swap);
        bindings.save(settings);
    }
    engine::Settings reread(file());
    EXPECT_EQ(reread.getInt("key.TestJab"), keyScancode("B"));
    // The hook was not bound directly, but the swap moved it from B to A, so it is off its default
    // and stored too.
    EXPECT_EQ(reread.getInt("key.TestHook"), keyScancode("A"));
    EXPECT_EQ(reread.getInt("pad.TestGuard"), padButton("PadY"));
    EXPECT_FALSE(reread.hasKey("pad.TestJab")) << "a default is not stored";
    InputBindings loaded;
    loaded.load(reread);
    for (const InputAction* a : {&Jab, &Hook, &Guard})
        for (InputDevice d : {InputDevice::Keyboard, InputDevice::Pad})
            EXPECT_EQ(loaded.codes(*a, d), bindings.codes(*a, d)) << a->name;

    loaded.resetToDefaults();
    // Saving defaults has to erase the three entries written before, not just skip them, or the
    // next load would bring the old bindings back.
    loaded.save(reread);
    EXPECT_EQ(loaded.codes(Jab, InputDevice::Keyboard), keys("A"));
    EXPECT_EQ(loaded.codes(Guard, InputDevice::Pad),
              (InputBindings::Codes{padButton("PadLB"), padButton("PadRB")}));
    // reread is still alive, so the file must be up to date as soon as save returns.
    const engine::Settings after(file());
    EXPECT_EQ(after.values().size(), 1u) << "only the tutorial's key is left";
    EXPECT_EQ(after.getInt("TutorialDone"), 1);
}

struct BadCase {
    const char* name;
    const char* key;
    int value;
    const char* line;  // the one log line
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadStored : public InputBindingsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadStored, IsPutBackToTheDefaultWithOneLineAndTheRestIsKept) {
    const BadCase& c = GetParam();
    {
        engine::Settings s(file());
        s.setInt("TutorialDone", 1);
        s.setInt("pad.TestHook", padButton("PadY"));  // a good one, kept
        s.setInt(c.key, c.value);
    }
    engine::Settings settings(file());
    // Capturing starts after the file is opened, so the line counted below is one from load.
    engine::LogCapture log;
    bindings.load(settings);
    // ASSERT stops the test here, as with no line logged the [0] below would read past the end.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, c.line);
    // A fresh Settings reads the file again, so the removal must be on disk and not only in
    // memory.
    EXPECT_FALSE(engine::Settings(file()).hasKey(c.key))
        << "the bad value is removed from the file";
    // True in all four cases: a bad jab entry falls back to its default, and where the guard's is
    // the bad one the jab has no entry.
    EXPECT_EQ(bindings.codes(Jab, InputDevice::Keyboard), keys("A"));
    EXPECT_EQ(bindings.codes(Jab, InputDevice::Pad)[0], padButton("PadA"));
    EXPECT_EQ(bindings.codes(Hook, InputDevice::Pad)[0], padButton("PadY"));
    EXPECT_EQ(settings.getInt("TutorialDone"), 1);
}

// In AnotherActionsKey the hook's B is a default that was never stored, yet the jab's stored 5
// still gives way, although Jab is earlier in the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStored,
    ::testing::Values(BadCase{"NotAKey", "key.TestJab", 999,
                              "settings: key.TestJab = 999 is not a key; Jab is back on A"},
                      BadCase{"NotAPadButton", "pad.TestJab", -7,
                              "settings: pad.TestJab = -7 is not a pad button; Jab is back on A"},
                      BadCase{"AnotherActionsKey", "key.TestJab", 5 /* B */,
                              "settings: key.TestJab = 5 is Hook's too; Jab is back on A"},
                      // Of two stored ones that clash, the later in the list goes back.
                      BadCase{
                          "AnotherActionsButton", "pad.TestGuard", 3 /* Y, the hook's */,
                          "settings: pad.TestGuard = 3 is Hook's too; Guard is back on LB / RB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace inputbindingstest
