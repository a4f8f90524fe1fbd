/*
 * Checks that ControlsManager samples its inputs once per frame into five flags: four punches that
 * last one sample and a block that lasts while held. Most tests run twice, with the bool parameter
 * choosing virtual buttons (true) or keyboard keys (false) as the active source. Input is queued
 * on KeyFeed, takes effect during the next Step and is then read back as a string of digits. The
 * remaining tests cover the gamepad, rebinding, the default bindings and the order of sampler and
 * fighter within a frame.
 */
#include <string>

#include "fighter/FightActions.h"
#include "support/fight_world.h"

namespace fightertest {
namespace {

// A world with only the sampler.
class Controls : public ::testing::TestWithParam<bool> {
protected:
    engine::World world;
    // Initialised from world, so it has to stay declared after it.
    KeyFeed& input = world.system<KeyFeed>();
    ControlsManager* controls = nullptr;

    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::SceneObject& o = world.createObject("Controls");
        // The object stays inactive until ControlsMobile holds the parameter, so the sampler comes
        // alive with the source under test already chosen.
        o.setActive(false);
        controls = &o.addComponent<ControlsManager>();
        controls->ControlsMobile = GetParam();
        o.setActive(true);
    }
    // Presses the inputs of one source: keyboard keys or virtual buttons.
    void Press(bool mobile, const char* key, const char* button) {
        // The lambda runs later, during a step, and copies only the pointers, so the names must
        // outlive this call, as string literals do. The name of the source not chosen is never
        // used and may be null.
        input.then([=](engine::Input& in) { mobile ? in.pressButton(button) : in.pressKey(key); });
    }
    void Release(bool mobile, const char* key, const char* button) {
        input.then(
            [=](engine::Input& in) { mobile ? in.releaseButton(button) : in.releaseKey(key); });
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(fightpieces::kFrame);
    }
    // Writes one digit per flag in the order Z, X, N, M, SpaceBar, so "00100" means the N punch
    // alone and "00001" the block alone.
    std::string Flags() const {
        std::string s;
        for (bool f : {controls->Z, controls->X, controls->N, controls->M, controls->SpaceBar})
            s += f ? '1' : '0';
        return s;
    }
};

struct Binding {
    const char* key;
    const char* button;
};
// Listed in the same order as the digits of Flags, each row pairing a keyboard key with the
// virtual button that does the same.
constexpr Binding kBindings[] = {
    {"Z", "HPLeft"}, {"X", "LPLeft"}, {"N", "LPRight"}, {"M", "HPRight"}, {"Space", "SpaceBar"}};

TEST_P(Controls, PunchesLastOneSampleAndBlockLastsWhileHeld) {
    const bool mobile = GetParam();
    for (const auto& b : kBindings) Press(mobile, b.key, b.button);
    Step();
    EXPECT_EQ(Flags(), "11111") << "several inputs in one frame set several flags";
    // Nothing is released in between: the punches react to the press itself, the block to the key
    // being down.
    Step();
    EXPECT_EQ(Flags(), "00001") << "a held punch needs a release and a new press";
    for (const auto& b : kBindings) Release(mobile, b.key, b.button);
    Step();
    EXPECT_EQ(Flags(), "00000");
    Press(mobile, "N", "LPRight");
    Step();
    EXPECT_EQ(Flags(), "00100");
}

TEST_P(Controls, TheOtherSourceHasNoEffect) {
    const bool mobile = GetParam();
    // followLastInput is not turned on here, so input on the other source must neither set a flag
    // nor change the source.
    for (const auto& b : kBindings) Press(!mobile, b.key, b.button);
    Step(2);
    EXPECT_EQ(Flags(), "00000");
}

TEST_P(Controls, FollowingTheLastInputSwitchesToTheSourceThePlayerUses) {
    const bool mobile = GetParam();
    controls->followLastInput = true;
    // A tap on the other source is taken in the same frame, and from then on
    // the first source is ignored.
    Press(!mobile, "X", "LPLeft");
    Step();
    EXPECT_EQ(controls->ControlsMobile, !mobile);
    EXPECT_EQ(Flags(), "01000");
    Release(!mobile, "X", "LPLeft");
    // The release and this press are queued for the same step, so the switch back has to come from
    // a block press alone.
    Press(mobile, "Space", "SpaceBar");
    Step();
    EXPECT_EQ(controls->ControlsMobile, mobile) << "a block press switches back";
    EXPECT_EQ(Flags(), "00001");
    // A button only held (not newly pressed) on the other source switches nothing.
    Step();
    EXPECT_EQ(controls->ControlsMobile, mobile);
}

TEST_P(Controls, SwitchingSourceKeepsAHeldBlockAndTakesThePressThatSwitched) {
    const bool mobile = GetParam();
    controls->followLastInput = true;
    Press(mobile, "Space", "SpaceBar");
    Step();
    // The block key of the first source is still down while the other source takes over, so the
    // expected "10001" mixes a punch from the new source with a block from the old one.
    Press(!mobile, "Z", "HPLeft");
    Step();
    EXPECT_EQ(controls->ControlsMobile, !mobile);
    EXPECT_EQ(Flags(), "10001") << "the block held on the first source goes on";
    Release(!mobile, "Z", "HPLeft");
    Step(3);
    EXPECT_EQ(Flags(), "00001");
    // The block has to end with the key that started it, although that key's source is no longer
    // the active one.
    Release(mobile, "Space", "SpaceBar");
    Step();
    EXPECT_EQ(Flags(), "00000");
}

TEST_P(Controls, ClearResetsTheFlagsUntilTheNextSample) {
    Press(GetParam(), "Space", "SpaceBar");
    Press(GetParam(), "Z", "HPLeft");
    Step();
    controls->Clear();
    EXPECT_EQ(Flags(), "00000");
    EXPECT_EQ(controls->ControlsMobile, GetParam());
    // Clearing does not release the inputs. The next sample finds the block still held and sets it
    // again, while the punch stays off because it was not newly pressed.
    Step();
    EXPECT_EQ(Flags(), "00001");
}

TEST_P(Controls, ASecondSamplerRemovesOnlyItself) {
    engine::SceneObject& other = world.createObject("Second");
    other.addComponent<ControlsManager>();
    Step();
    EXPECT_EQ(ControlsManager::Instance(world), controls);
    EXPECT_EQ(other.getComponent<ControlsManager>(), nullptr);
    EXPECT_FALSE(other.isDestroying());
}

INSTANTIATE_TEST_SUITE_P(Source, Controls, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Keyboard"; });

// The keyboard's side of the sampler also reads the gamepad: its buttons
// under their own names, as the window presses them.
class KeyboardAndPad : public Controls {};

TEST_P(KeyboardAndPad, PadButtonsDriveTheSamePunchesAndBothShouldersBlock) {
    // Ordered to match the first four digits of Flags: PadX, PadA, PadB and PadY do what Z, X, N
    // and M do.
    const char* pads[] = {"PadX", "PadA", "PadB", "PadY"};
    // The name is captured by value because the lambda runs after the loop variable has gone.
    for (const char* p : pads) input.then([p](engine::Input& in) { in.pressKey(p); });
    Step();
    EXPECT_EQ(Flags(), "11110");
    input.then([](engine::Input& in) { in.pressKey("PadLB"); });
    Step();
    EXPECT_EQ(Flags(), "00001");
    // Both changes sit in one queued call, so no sample falls between them with neither shoulder
    // down.
    input.then([](engine::Input& in) {
        in.pressKey("PadRB");
        in.releaseKey("PadLB");
    });
    Step();
    EXPECT_EQ(Flags(), "00001") << "the other shoulder keeps the block up";
}

TEST_P(KeyboardAndPad, AReboundKeyPunchesAndItsOldKeyNoLonger) {
    FightActions::Register();  // as the game does at start: the bindings know every control
    auto& bindings = world.input().bindings();
    // M is the high right punch's: the two swap.
    const auto out = bindings.bind(FightActions::PunchHighLeft, engine::InputDevice::Keyboard,
                                   engine::keyScancode("M"), engine::InputBindings::Conflict::Swap);
    EXPECT_EQ(out.kind, engine::InputBindings::Outcome::Swapped);
    EXPECT_EQ(out.other, &FightActions::PunchHighRight);
    Press(false, "M", nullptr);
    Step();
    EXPECT_EQ(Flags(), "10000");
    // M is still held from before and must add nothing, so only the fourth digit may be set.
    Press(false, "Z", nullptr);
    Step();
    EXPECT_EQ(Flags(), "00010") << "Z went to the high right punch";
}

// Instantiated with false only, since the pad is read on the keyboard's side. A class of its own
// keeps these tests out of the run with true.
INSTANTIATE_TEST_SUITE_P(Source, KeyboardAndPad, ::testing::Values(false));

TEST(FightControls, NoDefaultKeyOrButtonServesTwoActionsOfOneGroup) {
    // Has to come first: the loops below walk the registered actions, and with an empty list they
    // would check nothing.
    FightActions::Register();
    const engine::InputBindings defaults;
    const auto& all = engine::InputActions::all();
    for (const engine::InputAction* a : all)
        for (auto device : {engine::InputDevice::Keyboard, engine::InputDevice::Pad})
            for (int code : defaults.codes(*a, device)) {
                // A slot without a key or button carries this code, and several actions may have
                // such slots.
                if (code == engine::kNoCode) continue;
                // If two actions of a group shared a code, holder could name only one of them, so
                // the check would fail for the other.
                EXPECT_EQ(defaults.holder(a->group, device, code), a)
                    << a->name << " shares a default with another " << a->group << " control";
            }
    // Every default names a key or button there is (a typo reads as none).
    for (const engine::InputAction* a : all) {
        // An empty name is an unused slot; any other name must resolve to a code of 0 or more.
        for (auto name : a->keys)
            EXPECT_TRUE(name.empty() || engine::keyScancode(name) >= 0) << name;
        for (auto name : a->pads) EXPECT_TRUE(name.empty() || engine::padButton(name) >= 0) << name;
    }
}

TEST(ControlsOrder, SamplesBeforeReadersOfTheSameFrame) {
    // The fighter is created first in scene order; it still sees this frame's press.
    engine::World world;
    auto& input = world.system<KeyFeed>();
    engine::SceneObject& root = world.createObject("Root");
    // Everything hangs under an inactive root, so the combo links are in place before the fighter
    // and the sampler come alive together.
    root.setActive(false);
    engine::SceneObject& f = world.createObject("Fighter", &root);
    auto& fighter = f.addComponent<CharacterBehaviour>();
    auto& x3 = f.addComponent<SimpleComboSystem>();
    auto& x4 = f.addComponent<SimpleComboSystem>();
    fighter.power_combo_x3 = &x3;
    fighter.power_combo_x4 = &x4;
    world.createObject("Controls", &root).addComponent<ControlsManager>();
    engine::Log::setStderrEnabled(false);
    root.setActive(true);
    world.step(fightpieces::kFrame);
    input.then([](engine::Input& in) { in.pressKey("M"); });
    world.step(fightpieces::kFrame);
    // Only one step follows the press. Had the fighter read the flags before the sampler set them,
    // the token would arrive a frame late and this string would still be empty.
    EXPECT_EQ(x3.currentCombo, "HR");
}

}  // namespace
}  // namespace fightertest
