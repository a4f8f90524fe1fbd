/*
 * Compares the output paths given on the command line with the files the run reads and with each
 * other, and stops at the first clash. The few named inputs are compared first. The walk through
 * the whole content folder comes last, and is made only for outputs that already exist as regular
 * files.
 */
#include "app/output_paths.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "app/content_location.h"
#include "app/game_start.h"
#include "backend/shared/dump_file.h"
#include "engine/core/settings.h"

namespace {

namespace fs = std::filesystem;

struct Named {
    std::string option;  // "--record", "the settings file", ...
    fs::path path;
};

// The same file by identity (device and inode, or Windows' file index), not by spelling.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    const bool hasA = fs::exists(a, ea), hasB = fs::exists(b, eb);
    // If just one exists, they cannot be the same file. Devices and pipes fail the regular-file
    // test, so /dev/null given twice is no clash.
    if (hasA || hasB) {
        std::error_code ec;
        return hasA && hasB && fs::is_regular_file(a, ec) && fs::is_regular_file(b, ec) &&
               fs::equivalent(a, b, ec);
    }
    // Neither exists yet: the same name once resolved.
    std::error_code ec;
    return fs::weakly_canonical(fs::absolute(a), ec) == fs::weakly_canonical(fs::absolute(b), ec);
}

std::string describe(const Named& n) {
    return n.option + " " + n.path.string();
}

}  // namespace

bool outputsApartFromInputs(const CommandLine& options, std::string& error) {
    std::vector<Named> outputs;
    if (!options.recordFile.empty()) outputs.push_back({"--record", options.recordFile});
    if (!options.dumpFile.empty()) {
        outputs.push_back({"--dump", options.dumpFile});
        // Each scheduled dump has a file name of its own, derived from the --dump path, so each is
        // checked separately.
        for (std::uint64_t at : options.dumpAt)
            outputs.push_back(
                {"--dump-at " + std::to_string(at), backend::dumpFileAt(options.dumpFile, at)});
    }
    if (!options.screenshotFile.empty())
        outputs.push_back({"--screenshot", options.screenshotFile});
    if (outputs.empty()) return true;

    std::vector<Named> inputs;
    if (!options.inputFile.empty()) inputs.push_back({"--input", options.inputFile});
    if (!options.replayFile.empty()) inputs.push_back({"--replay", options.replayFile});
    // Listed for a replay too, which still reads this file to make its private copy.
    inputs.push_back({"the settings file", dataDirectory(options) / engine::Settings::kFileName});

    // Returns false so that a caller can set the error and leave in one statement.
    auto clash = [&](const Named& out, const Named& other) {
        error = describe(out) + " is the same file as " + describe(other) +
                ": it would be overwritten; write the output elsewhere";
        return false;
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const Named& in : inputs)
            if (sameFile(outputs[i].path, in.path)) return clash(outputs[i], in);
        // Stopping below i compares each pair once and no output with itself: three outputs give
        // the pairs 1-0, 2-0 and 2-1.
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i].path, outputs[j].path)) return clash(outputs[i], outputs[j]);
    }
    // Only an output that is already a file can be one of the content's.
    const fs::path content = findContent(options.contentDir);
    for (const Named& out : outputs) {
        std::error_code ec;
        if (!fs::is_regular_file(out.path, ec)) continue;
        // Errors land in ec instead of being thrown, and one met while opening or advancing ends
        // the walk.
        for (auto it = fs::recursive_directory_iterator(content, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (sameFile(out.path, it->path())) return clash(out, {"the content file", it->path()});
    }
    return true;
}
