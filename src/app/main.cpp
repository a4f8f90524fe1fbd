#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_start.h"
#include "backend/headless/headless_run.h"
#include "backend/headless/input_script.h"
#include "backend/headless/input_tape.h"
#include "engine/core/world.h"

#ifdef BOSSBRAWL_HAVE_SDL
#include "backend/sdl/sdl_app.h"
#endif

namespace {

using engine::headless::InputScript;
using engine::headless::Recorder;
using engine::headless::Recording;
using engine::headless::RecordingHeader;

void printErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "bossbrawl: %s\n", e.c_str());
}

// The scripted input, from --input or from a recording's header.
bool loadScript(const CommandLine& options, const Recording* replay, InputScript& script,
                std::string& text) {
    std::vector<std::string> errors;
    if (replay) {
        text = replay->header.inputScript;
        if (text.empty() || script.parse(text, replay->header.inputName, errors)) return true;
        printErrors(errors);
        return false;
    }
    if (options.inputFile.empty()) return true;
    if (script.load(options.inputFile, errors, &text)) return true;
    printErrors(errors);
    return false;
}

// Loads --replay's recording; its header gives the seed, scene and --set values.
bool loadReplay(CommandLine& options, Recording& replay) {
    if (options.replayFile.empty()) return true;
    std::vector<std::string> errors;
    if (!replay.load(options.replayFile, errors)) {
        printErrors(errors);
        return false;
    }
    options.seed = replay.header.seed;
    options.scene = replay.header.scene;
    options.sets = replay.header.sets;
    return true;
}

// Starts recording when --record asks; false when the file cannot be written.
bool startRecording(engine::World& world, const CommandLine& options, const std::string& scriptText,
                    Recorder*& recorder) {
    recorder = nullptr;
    if (options.recordFile.empty()) return true;
    RecordingHeader header;
    header.seed = options.seed;
    header.scene = options.scene;
    header.sets = options.sets;
    header.inputName = options.inputFile;
    header.inputScript = scriptText;
    std::string error;
    auto r = Recorder::open(options.recordFile, header, error);
    if (!r) {
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return false;
    }
    recorder = r.get();
    world.addSystem(std::move(r));
    return true;
}

#ifdef BOSSBRAWL_HAVE_SDL
int runWindowed(CommandLine options) {
    Recording replay;
    if (!loadReplay(options, replay)) return 2;
    const Recording* replaying = options.replayFile.empty() ? nullptr : &replay;
    InputScript script;
    std::string scriptText;
    if (!loadScript(options, replaying, script, scriptText)) return 2;
    engine::World world;
    std::string error;
    if (!startGame(world, options, error)) {
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return 1;
    }
    world.addSystem(std::make_unique<engine::headless::ScriptedInput>(world, std::move(script)));
    if (replaying) world.addSystem(std::make_unique<engine::headless::ReplayInput>(replay));
    backend::WindowConfig config;
    if (!startRecording(world, options, scriptText, config.recorder)) return 1;
    config.fullscreen = options.fullscreen;
    config.screenshotFile = options.screenshotFile;
    config.screenshotAt = options.screenshotAt;
    if (options.frames) config.frames = options.frames;
    if (replaying)
        for (const auto& f : replay.frames) config.frameTimes.push_back(f.frameTime);
    int status = backend::runWindow(world, config);
    // The same final dump as a headless run: a recording's replay ends in it.
    if (!options.dumpFile.empty() && !engine::headless::writeDump(world, options.dumpFile, error)) {
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        status = 1;
    }
    return status;
}
#endif

int runHeadless(CommandLine options) {
    Recording replay;
    if (!loadReplay(options, replay)) return 2;
    const Recording* replaying = options.replayFile.empty() ? nullptr : &replay;
    InputScript script;
    std::string scriptText;
    if (!loadScript(options, replaying, script, scriptText)) return 2;

    engine::World world;
    auto& printer = static_cast<engine::headless::EventPrinter&>(
        world.addSystem(std::make_unique<engine::headless::EventPrinter>(world, stdout)));
    std::string error;
    if (!startGame(world, options, error)) {
        std::fflush(stdout);
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return 1;
    }
    world.addSystem(std::make_unique<engine::headless::ScriptedInput>(world, std::move(script)));
    // In the same place as the window's event pump, so input lands in the same frame.
    if (replaying) world.addSystem(std::make_unique<engine::headless::ReplayInput>(replay));
    Recorder* recorder = nullptr;
    if (!startRecording(world, options, scriptText, recorder)) return 1;

    engine::headless::RunConfig config;
    config.frameTime = options.frameTime;
    config.frames = options.frames;
    if (options.seconds) config.seconds = *options.seconds;
    config.dumpFile = options.dumpFile;
    config.dumpAt = options.dumpAt;
    if (replaying)
        for (const auto& f : replay.frames) config.frameTimes.push_back(f.frameTime);
    return engine::headless::run(world, config, printer);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "bossbrawl: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
#ifdef BOSSBRAWL_HAVE_SDL
    if (!options.headless) return runWindowed(options);
#else
    if (!options.headless)
        std::fprintf(stderr, "bossbrawl: built without a window; running headless\n");
#endif
    return runHeadless(options);
}
