#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/shared/input_script.h"
#include "engine/core/world.h"

namespace {

struct KeyCase {
    const char* name;
    const char* line;
    bool ok;
};

class ScriptKeys : public testing::TestWithParam<KeyCase> {};

// A typo in a key name is refused at load, with the file and the line; a
// virtual button's name can only be checked against a scene, when pressed.
TEST_P(ScriptKeys, UnknownKeyNamesAreRefusedAtLoad) {
    backend::InputScript script;
    std::vector<std::string> errors;
    bool ok =
        script.parse(std::string("# a comment\n") + GetParam().line + "\n", "fight.txt", errors);
    EXPECT_EQ(ok, GetParam().ok);
    if (!GetParam().ok) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("fight.txt:2: unknown key", 0), 0u) << errors[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptKeys,
    testing::Values(KeyCase{"Letter", "1 tap Z", true}, KeyCase{"Digit", "1 down 7", true},
                    KeyCase{"Named", "1 tap Space", true}, KeyCase{"Function", "1 tap F12", true},
                    KeyCase{"VirtualButton", "1 tap vb:Nope", true},
                    KeyCase{"Misspelt", "1 tap Spcae", false},
                    KeyCase{"Made_up", "1 down Frobnicate", false},
                    KeyCase{"LowerCase", "1 up z", false}, KeyCase{"NoSuchF", "1 tap F25", false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Events written out of order still land on their frame, and those of one
// frame (by number or by time) land in file order.
TEST(ScriptedInput, EventsLandOnTheirFrameInFileOrder) {
    backend::InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        script.parse("5 down A\n"
                     "2 down B\n"
                     "@0.05 down C\n"  // frame 3 at 1/60 s a frame
                     "3 down D\n"
                     "2 down E\n"
                     "@0 down F\n",
                     "order.txt", errors));
    engine::World world;
    std::vector<std::string> seen;
    world.input().setObserver([&](bool, std::string_view name, bool) {
        seen.push_back(std::to_string(world.time().frameCount()) + ":" + std::string(name));
    });
    world.addSystem(std::make_unique<backend::ScriptedInput>(world, std::move(script)));
    for (int i = 0; i < 6; ++i) world.step(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:F", "2:B", "2:E", "3:C", "3:D", "5:A"}));
}

}  // namespace

// Every tap is released on the next frame, in file order, however many share
// a frame: a script of 400,000 taps on one frame once took many seconds
// to release them (each release shifted all the later ones along).
TEST(ScriptedInput, ManyTapsOnOneFrameAreAllReleasedOnTheNext) {
    constexpr int kTaps = 400000;
    const std::vector<std::string> keys = {"Z", "X", "N", "M"};
    backend::InputScript script;
    for (int i = 0; i < kTaps; ++i) {
        backend::ScriptEvent e;
        e.line = i + 1;
        e.frame = 1;
        e.action = backend::ScriptEvent::Action::Tap;
        e.target = keys[i % 4];
        script.events.push_back(e);
    }
    engine::World world;
    std::vector<std::string> seen;  // a key's state changes, not its repeats
    world.input().setObserver([&](bool, std::string_view name, bool down) {
        seen.push_back(std::to_string(world.time().frameCount()) + (down ? " down " : " up ") +
                       std::string(name));
    });
    world.addSystem(std::make_unique<backend::ScriptedInput>(world, std::move(script)));
    for (int i = 0; i < 3; ++i) world.step(1.0 / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 down Z", "1 down X", "1 down N", "1 down M",
                                              "2 up Z", "2 up X", "2 up N", "2 up M"}));
}
