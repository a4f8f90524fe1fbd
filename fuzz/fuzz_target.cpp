// A libFuzzer target for one kind of input file, chosen when it is built
// (FUZZ_TARGET, e.g. "scene").
#include <cstddef>
#include <cstdint>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::runInput(FUZZ_TARGET, {reinterpret_cast<const char*>(data), size});
    return 0;
}
