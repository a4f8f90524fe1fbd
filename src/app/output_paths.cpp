#include "app/output_paths.h"

#include <sys/stat.h>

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

// A file's identity; none when it does not exist.
std::optional<std::pair<dev_t, ino_t>> identity(const fs::path& p, bool* regular = nullptr) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    if (regular) *regular = S_ISREG(st.st_mode);
    return std::pair{st.st_dev, st.st_ino};
}

bool sameFile(const fs::path& a, const fs::path& b) {
    bool regularA = false, regularB = false;
    const auto ia = identity(a, &regularA);
    const auto ib = identity(b, &regularB);
    if (ia || ib) return ia && ib && *ia == *ib && regularA && regularB;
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
    inputs.push_back({"the settings file", dataDirectory(options) / engine::Settings::kFileName});

    auto clash = [&](const Named& out, const Named& other) {
        error = describe(out) + " is the same file as " + describe(other) +
                ": it would be overwritten; write the output elsewhere";
        return false;
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const Named& in : inputs)
            if (sameFile(outputs[i].path, in.path)) return clash(outputs[i], in);
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i].path, outputs[j].path)) return clash(outputs[i], outputs[j]);
    }
    // Only an output that is already a file can be one of the content's.
    const fs::path content = findContent(options.contentDir);
    for (const Named& out : outputs) {
        bool regular = false;
        const auto id = identity(out.path, &regular);
        if (!id || !regular) continue;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(content, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            bool contentRegular = false;
            if (identity(it->path(), &contentRegular) == id && contentRegular)
                return clash(out, {"the content file", it->path()});
        }
    }
    return true;
}
