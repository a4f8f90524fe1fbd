#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace backend {

// "dump.json" at frame 120 -> "dump.120.json".
std::string dumpFileAt(const std::string& dumpFile, std::uint64_t frame);

// Writes the world's dump whole or not at all; false with `error` set
// ("cannot write FILE (why)") when the file cannot be written.
bool writeDump(engine::World& world, const std::string& file, std::string& error);
// The same, saying why on stderr.
bool writeDumpReporting(engine::World& world, const std::string& file);

// The dumps a run writes while it goes (--dump-at, --dump-every), the same
// for every backend.
struct DumpSchedule {
    std::string file;               // --dump FILE; empty: only --dump-every's
    std::vector<std::uint64_t> at;  // frames, when `file` is set
    std::uint64_t every = 0;        // frames; 0: none

    // The file due after `frame` ("dump.120.json"), or empty.
    std::string dueAt(std::uint64_t frame) const;
};

// Writes the dump due after the frame just stepped, if any; false (said on
// stderr) when it cannot be written.
bool writeDueDump(engine::World& world, const DumpSchedule& schedule);

}  // namespace backend
