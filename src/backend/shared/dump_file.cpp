/*
 * Names, schedules and writes JSON dumps of the world; after a step, writeDueDump asks the
 * schedule for a file name and writes only when it gets one.
 */
#include "backend/shared/dump_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/content/world_dump.h"
#include "engine/core/atomic_file.h"
#include "engine/core/world.h"

namespace backend {

// "out/run.json" at frame 120 gives "out/run.120.json"; a name without an extension just ends in
// the number.
std::string dumpFileAt(const std::string& dumpFile, std::uint64_t frame) {
    std::filesystem::path p(dumpFile);
    std::filesystem::path name = p.stem();
    // Appended piece by piece: "." + to_string(...) trips GCC 12's -Wrestrict.
    name += ".";
    name += std::to_string(frame);
    name += p.extension();
    return (p.parent_path() / name).string();
}

bool writeDump(engine::World& world, const std::string& file, std::string& error) {
    return engine::AtomicFile::writeWhole(file, engine::dumpWorld(world).dump(2) + "\n", error);
}

bool writeDumpReporting(engine::World& world, const std::string& file) {
    std::string error;
    if (writeDump(world, file, error)) return true;
    std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
    return false;
}

std::string DumpSchedule::dueAt(std::uint64_t frame) const {
    const bool listed = !file.empty() && std::find(at.begin(), at.end(), frame) != at.end();
    // `every` is tested first because a modulo by zero is undefined. When it is set, frame 0 is
    // due too.
    const bool periodic = every && frame % every == 0;
    if (!listed && !periodic) return {};
    // A frame that is both listed and periodic still gives one file.
    return dumpFileAt(file.empty() ? "dump.json" : file, frame);
}

bool writeDueDump(engine::World& world, const DumpSchedule& schedule) {
    const std::string file = schedule.dueAt(world.time().frameCount());
    // Nothing due counts as success.
    return file.empty() || writeDumpReporting(world, file);
}

}  // namespace backend
