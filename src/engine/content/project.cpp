/*
 * Reads the project file into a Project and answers lookups on it. loadProject walks the top-level
 * keys, checks each value and stores what it accepts, with readNames doing the work for both name
 * lists. Faults are collected rather than ending the walk, so one load can report several, and a
 * single fault is enough to withhold the Project. Lookups for missing scenes or settings give -1
 * or the caller's fallback.
 */
#include "engine/content/project.h"

#include <algorithm>

namespace engine {
namespace {

// Appends the good names to out and reports the bad ones one by one, so out can hold names even
// when the result is false.
bool readNames(const OrderedJson& value, std::vector<std::string>& out, const std::string& at,
               std::vector<std::string>& errors, std::size_t maxCount) {
    const std::string file = Project::kFileName;
    // An empty list is refused as well as one that is too long; a project that needs no layer
    // names leaves the key out.
    if (!value.is_array() || value.empty() || value.size() > maxCount) {
        errors.push_back(contentError(
            file, at, "expected a list of 1 to " + std::to_string(maxCount) + " names"));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string where = at + "/" + std::to_string(i);
        if (!value[i].is_string() || value[i].get_ref<const std::string&>().empty()) {
            errors.push_back(contentError(file, where, "expected a non-empty name"));
            ok = false;
            continue;
        }
        const std::string& name = value[i].get_ref<const std::string&>();
        // Names are looked up by their first match, so a second entry with the same name could not
        // be reached by name.
        if (std::find(out.begin(), out.end(), name) != out.end()) {
            errors.push_back(contentError(file, where, "'" + name + "' appears twice"));
            ok = false;
            continue;
        }
        out.push_back(name);
    }
    return ok;
}

}  // namespace

int Project::buildIndex(std::string_view sceneName) const {
    for (std::size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i] == sceneName) return static_cast<int>(i);
    // Callers must test for -1 before using the result as an index.
    return -1;
}

std::string Project::sceneFile(std::string_view sceneName) {
    return "scenes/" + std::string(sceneName) + ".json";
}

std::string Project::settingText(std::string_view key, std::string_view fallback) const {
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

int Project::settingInt(std::string_view key, int fallback) const {
    auto it = settings.find(key);
    // The test is on the JSON type: 2 is an integer, while 2.0 is a floating-point number and
    // gives the fallback.
    return it != settings.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::optional<Project> loadProject(const std::filesystem::path& contentRoot,
                                   std::vector<std::string>& errors) {
    const std::string file = Project::kFileName;
    auto doc = readContentFile(contentRoot / file, file, errors);
    // The reason is already in errors, added by the file reader or the parser.
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        errors.push_back(
            contentError(file, "", "expected {\"build\": [...], \"layers\": [...], ...}"));
        return std::nullopt;
    }
    Project project;
    bool ok = true;
    bool haveBuild = false;
    for (const auto& [key, value] : doc->items()) {
        const std::string at = "/" + key;
        if (key == "build") {
            // Set even if the list turns out bad, so a faulty list does not also bring the message
            // that there is none.
            haveBuild = true;
            // readNames stands left of && so that it runs even when ok is already false; the other
            // way round, its errors would be skipped.
            ok = readNames(value, project.buildList, at, errors, 1000) && ok;
            for (std::size_t i = 0; i < project.buildList.size(); ++i) {
                const auto& name = project.buildList[i];
                // Scene names become file names: keep them inside scenes/.
                if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                    name == "." || name == "..") {
                    errors.push_back(
                        contentError(file, at + "/" + std::to_string(i),
                                     "scene names may not contain '/' or '\\' or be '.' or '..'"));
                    ok = false;
                }
            }
        } else if (key == "layers") {
            // At most 32 names, so their indexes are 0 to 31, the same range the scene builder
            // accepts for a layer number.
            ok = readNames(value, project.layers, at, errors, 32) && ok;
        } else if (key == "fixedStep") {
            // Below a tenth of a millisecond a frame would run thousands of steps.
            if (!value.is_number() || !(value.get<double>() >= Project::kMinFixedStep) ||
                value.get<double>() > 1.0) {
                errors.push_back(contentError(
                    file, at, "expected seconds from 0.0001 to 1 (at most 10000 steps a second)"));
                ok = false;
            } else {
                project.fixedStep = value.get<double>();
            }
        } else if (key == "settings") {
            if (!value.is_object()) {
                errors.push_back(contentError(file, at, "expected {\"key\": value}"));
                ok = false;
                continue;
            }
            // Settings are one level deep: lists, objects and null are refused, each with its own
            // error.
            for (const auto& [name, v] : value.items()) {
                if (!v.is_string() && !v.is_number() && !v.is_boolean()) {
                    errors.push_back(
                        contentError(file, at + "/" + name, "expected a text, number or bool"));
                    ok = false;
                }
            }
            // Stored whole even if an entry was refused; ok is false then, so the project is not
            // returned.
            project.settings = value;
        } else {
            errors.push_back(contentError(file, at, "unknown key '" + key + "'"));
            ok = false;
        }
    }
    if (!haveBuild) {
        errors.push_back(contentError(file, "", "no \"build\" list of scenes"));
        ok = false;
    }
    // Without a "layers" key, layer 0 still gets a name. An empty list in the file does not end
    // here as valid, since readNames has already reported it.
    if (project.layers.empty()) project.layers = {"Default"};
    if (!ok) return std::nullopt;
    return project;
}

}  // namespace engine
