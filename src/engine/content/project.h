#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_file.h"

namespace engine {

// content/project.json:
//   {"build": ["MAIN MENU", ..., "LOADING"],     scene names in order, the loading scene last
//    "layers": ["Default", "Boss", ...],         collision layers, index = layer number
//    "fixedStep": 0.016666666666666666,          seconds, from kMinFixedStep to 1
//    "settings": {"key": "default value", ...}}  built-in addresses and identifiers
struct Project {
    static constexpr const char* kFileName = "project.json";
    static constexpr double kMinFixedStep = 1e-4;  // seconds: 10,000 steps a second

    std::vector<std::string> buildList;
    std::vector<std::string> layers;
    double fixedStep = 1.0 / 60.0;
    OrderedJson settings = OrderedJson::object();

    // Index in the build list, -1 when the name is not there.
    int buildIndex(std::string_view sceneName) const;
    // "scenes/NAME.json": the asset id of a build list scene.
    static std::string sceneFile(std::string_view sceneName);

    // A setting's default; `fallback` when absent or of another type.
    std::string settingText(std::string_view key, std::string_view fallback = {}) const;
    int settingInt(std::string_view key, int fallback = 0) const;
};

// Reads and checks contentRoot/project.json; nullopt with errors naming the
// file and JSON path.
std::optional<Project> loadProject(const std::filesystem::path& contentRoot,
                                   std::vector<std::string>& errors);

}  // namespace engine
