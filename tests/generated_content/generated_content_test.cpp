// content/ holds exactly what the content generators write: a hand edit to a
// generated file would be lost the next time they run, and a file no
// generator writes any more is dead weight the game may still load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// tests/generated_content/data -> the repository.
const fs::path kRepo = fs::path(BOSSBRAWL_TEST_DATA).parent_path().parent_path().parent_path();

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kRun = "python3 tools/make_content.py";

class GeneratedContent : public TempFolderTest {};

TEST_F(GeneratedContent, MatchesWhatTheGeneratorsWriteByteForByte) {
    const fs::path out = dir / "content";
    const fs::path record = dir / "written.json";
    const std::string command = "python3 '" + (kRepo / "tools/make_content.py").string() +
                                "' --out '" + out.string() + "' --record '" + record.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto written = nlohmann::json::parse(bytes(record));
    ASSERT_FALSE(written.empty());

    const fs::path content = kRepo / "content";
    std::set<std::string> generatedFolders;
    for (const auto& [file, generator] : written.items()) {
        const fs::path mine = content / file;
        const std::string fix = ": edit tools/" + generator.get<std::string>() +
                                " (or what it reads), not its output, then run " + kRun;
        if (!fs::exists(mine))
            ADD_FAILURE() << "content/" << file << " is missing" << fix;
        else if (bytes(mine) != bytes(out / file))
            ADD_FAILURE() << "content/" << file << " differs from what the generator writes" << fix;
        generatedFolders.insert(fs::path(file).begin()->string());
    }
    // Folders the generators write are theirs alone.
    for (const auto& folder : generatedFolders) {
        if (!fs::is_directory(content / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(content / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string file = fs::relative(e.path(), content).generic_string();
            if (!written.contains(file))
                ADD_FAILURE() << "content/" << file
                              << " is written by no generator: remove it, or write it from one "
                                 "listed in tools/make_content.py";
        }
    }
}

}  // namespace
