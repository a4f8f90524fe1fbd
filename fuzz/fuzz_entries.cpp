/*
 * Runs one untrusted input file through the game's own loaders in a scratch copy of the content
 * and reports whether it played and which errors were logged. runInput first puts the well-formed
 * scene, template, controller and clip back, then play() writes the bytes where their target
 * belongs and loads them. Scene files, scripts and recordings end in playFuzzScene, which builds a
 * fresh world per run, while settings are exercised without a world. The scratch directory is
 * shared by all runs of a process, so the reset has to come before each play.
 */
#include "fuzz_entries.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/shared/input_script.h"
#include "backend/shared/input_tape.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "types/register_all.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr std::array kTargets = {"scene",    "template",     "controller", "clip",
                                 "settings", "input_script", "recording"};
constexpr int kFrames = 8;               // frames played after a load
constexpr double kFrameTime = 1.0 / 60;  // seconds

// A small scene that uses one template, one controller and one clip of its
// own, so each of those files can be swapped on its own.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": {"Camera": {}}},
  {"template": "templates/fuzz.json"},
  {"name": "Animated", "components": {"Animator": {"controller": "controllers/fuzz.json"}},
   "children": [{"name": "Child", "components": {"SpriteRenderer": {"sprite": "art/menus/spinner.svg"}}}]}
]})";
constexpr const char* kTemplate =
    R"({"name": "Sparks", "components": {"ParticleEffect": {"burst": 8, "lifetime": 0.4}}})";
constexpr const char* kController =
    R"({"layers": [{"name": "Base", "states": [{"name": "Spin", "clip": "clips/fuzz/spin.json"}]}]})";
// Has to fit the other texts: contentFile stores it under the path kController names, and its
// track looks for the "Child" that kScene puts below "Animated". Renaming one side alone breaks
// the chain.
constexpr const char* kClip =
    R"({"loop": true, "tracks": [{"property": "rotation", "path": "Child",
        "keys": [{"time": 0, "value": 0}, {"time": 1, "value": -360}]}]})";

// Replaces the whole file and creates missing parent directories. Binary mode keeps the input's
// bytes as they are.
void write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A scratch copy of the real content with the fuzz scene first in its build
// list, made once per process and removed at its end.
struct Scratch {
    fs::path dir;
    fs::path content;
    Scratch() {
        dir = fs::temp_directory_path() / ("bossbrawl-fuzz-" + std::to_string(getpid()));
        content = dir / "content";
        // A process that died without cleaning up may have left a directory under the same process
        // id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(BOSSBRAWL_SOURCE_CONTENT, content, fs::copy_options::recursive);
        std::ifstream in(content / "project.json");
        std::string project((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "\"build\": [";
        // Turns "build": ["A"] into "build": ["FUZZ", "A"]. The search needs this exact spelling,
        // and the inserted comma relies on the list already holding an entry.
        if (auto at = project.find(key); at != std::string::npos)
            project.insert(at + key.size(), "\"FUZZ\", ");
        write(content / "project.json", project);
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
    }
    ~Scratch() {
        // The error_code overload reports failure instead of throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& scratchContent() {
    // Built on the first call, so the content is copied once however many inputs follow, and
    // destroyed at normal process exit.
    static const Scratch scratch;
    return scratch.content;
}

// Where each content target's file lives in the scratch content.
std::string contentFile(std::string_view target) {
    // Any name other than the first three gets the clip's path, so play() must handle settings,
    // scripts and recordings before it asks.
    return target == "scene"        ? "scenes/FUZZ.json"
           : target == "template"   ? "templates/fuzz.json"
           : target == "controller" ? "controllers/fuzz.json"
                                    : "clips/fuzz/spin.json";
}

// Without this, a broken template from one run would still be there when the next run tests a
// clip, and its outcome would depend on the order of inputs.
void resetFiles() {
    const fs::path& c = scratchContent();
    for (const char* t : {"scene", "template", "controller", "clip"})
        write(c / contentFile(t), goodInput(t));
}

using InputMaker = std::function<std::unique_ptr<engine::FrameSystem>(engine::World&)>;

// Loads the fuzz scene as a run of the game would and plays a few frames,
// with the input system a script or a recording brings.
bool playFuzzScene(const InputMaker& input = nullptr, const std::vector<double>& frameTimes = {}) {
    engine::World world;
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    if (!loader.openProject(scratchContent(), errors)) {
        for (const auto& e : errors) engine::Log::error(e);
        return false;
    }
    if (!loader.loadScene("FUZZ")) return false;
    if (input) world.addSystem(input(world));
    // Recorded times cover the first steps and the fixed time fills the rest: with two recorded
    // times, steps 0 and 1 use them and the other six take 1/60 s. A longer recording is cut off
    // after eight.
    for (int i = 0; i < kFrames; ++i)
        world.step(i < static_cast<int>(frameTimes.size()) ? frameTimes[i] : kFrameTime);
    return true;
}

// The constant false lets a failed parse be logged and returned as "not played" in one statement.
bool reportAll(const std::vector<std::string>& errors) {
    for (const auto& e : errors) engine::Log::error(e);
    return false;
}

bool play(std::string_view target, std::string_view bytes) {
    const fs::path& c = scratchContent();
    std::vector<std::string> errors;
    if (target == "settings") {
        // Lies beside the content directory, not in it, so resetFiles leaves it alone; each
        // settings run overwrites it.
        const fs::path file = c.parent_path() / "data/settings.json";
        write(file, bytes);
        engine::Settings settings(file);
        for (const auto& [key, value] : settings.values()) settings.setInt(key, value + 1);
        settings.setInt("Character", 1);
        return true;
    }
    if (target == "input_script") {
        backend::InputScript script;
        if (!script.parse(bytes, "fuzz.txt", errors)) return reportAll(errors);
        // Moving the script out is fine because playFuzzScene calls the maker at most once. The
        // captured reference stays valid, as the call ends before this scope does.
        return playFuzzScene([&](engine::World& world) {
            return std::make_unique<backend::ScriptedInput>(world, std::move(script));
        });
    }
    if (target == "recording") {
        const fs::path file = c.parent_path() / "fuzz.rec";
        write(file, bytes);
        backend::Recording recording;
        if (!recording.load(file.string(), errors)) return reportAll(errors);
        std::vector<double> times;
        for (const auto& f : recording.frames) times.push_back(f.frameTime);
        // The recording outlives the world, which playFuzzScene destroys before it returns.
        return playFuzzScene(
            [&](engine::World&) { return std::make_unique<backend::ReplayInput>(recording); },
            times);
    }
    write(c / contentFile(target), bytes);
    return playFuzzScene();
}

}  // namespace

bool knownTarget(std::string_view target) {
    for (const char* t : kTargets)
        if (target == t) return true;
    return false;
}

Outcome runInput(std::string_view target, std::string_view bytes) {
    // Created before anything is loaded, so that errors logged along the way are among the lines
    // read below.
    engine::LogCapture log;
    resetFiles();
    Outcome out;
    out.played = play(target, bytes);
    for (const auto& l : log.lines())
        if (l.level == engine::LogLevel::Error) out.errors.push_back(l.text);
    return out;
}

// The views point at string literals, so they stay valid for the whole run. An unknown name gets
// an empty view.
std::string_view goodInput(std::string_view target) {
    if (target == "scene") return kScene;
    if (target == "template") return kTemplate;
    if (target == "controller") return kController;
    if (target == "clip") return kClip;
    if (target == "settings") return R"({"Character": 1, "LevelsUnlocked": 2})";
    if (target == "input_script") return "@0.05 tap Z\n3 down Space\n6 up Space\n";
    if (target == "recording")
        return "{\"recording\": 1, \"scene\": \"FUZZ\", \"seed\": 1, \"sets\": [], \"inputName\": "
               "\"\", "
               "\"inputScript\": \"\"}\n{\"dt\": 0.016666666666666666}\n{\"dt\": 0.02}\n";
    return "";
}

}  // namespace fuzzing
