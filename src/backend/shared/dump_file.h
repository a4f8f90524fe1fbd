#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace backend {

// "dump.json" at frame 120 -> "dump.120.json".
std::string dumpFileAt(const std::string& dumpFile, std::uint64_t frame);

// Writes the world's dump; false with `error` set when the file cannot be written.
bool writeDump(engine::World& world, const std::string& file, std::string& error);
// The same, saying why on stderr.
bool writeDumpReporting(engine::World& world, const std::string& file);

}  // namespace backend
