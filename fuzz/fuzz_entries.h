#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry per kind of file the game reads from outside. Each takes the
// bytes of one file, puts them where the game expects that file in a scratch
// copy of the real content, loads it the way the game does and plays a few
// frames. Bad input must end in a logged error, never a crash or a hang.
//
// The libFuzzer targets (fuzz/fuzz_target.cpp) and the regression test over
// the kept reproducers (tests/fuzz) both call these.
namespace fuzzing {

// "scene", "template", "controller", "clip", "settings", "input_script",
// "recording"; false for any other name.
bool knownTarget(std::string_view target);

struct Outcome {
    bool played = false;              // the input loaded and frames ran on it
    std::vector<std::string> errors;  // error lines the game logged
};
Outcome runInput(std::string_view target, std::string_view bytes);

// The well-formed file each target starts from (the fuzzers' first seed).
std::string_view goodInput(std::string_view target);

}  // namespace fuzzing
