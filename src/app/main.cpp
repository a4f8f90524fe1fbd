#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_start.h"
#include "backend/headless/headless_run.h"
#include "backend/headless/input_script.h"
#include "engine/core/world.h"

#ifdef BOSSBRAWL_HAVE_SDL
#include "backend/sdl/sdl_app.h"
#endif

namespace {

bool loadScript(const CommandLine& options, engine::headless::InputScript& script) {
    if (options.inputFile.empty()) return true;
    std::vector<std::string> errors;
    if (script.load(options.inputFile, errors)) return true;
    for (const auto& e : errors) std::fprintf(stderr, "bossbrawl: %s\n", e.c_str());
    return false;
}

#ifdef BOSSBRAWL_HAVE_SDL
int runWindowed(const CommandLine& options) {
    engine::headless::InputScript script;
    if (!loadScript(options, script)) return 2;
    engine::World world;
    std::string error;
    if (!startGame(world, options, error)) {
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return 1;
    }
    world.addSystem(std::make_unique<engine::headless::ScriptedInput>(world, std::move(script)));
    backend::WindowConfig config;
    config.fullscreen = options.fullscreen;
    config.screenshotFile = options.screenshotFile;
    config.screenshotAt = options.screenshotAt;
    if (options.frames) config.frames = options.frames;
    return backend::runWindow(world, config);
}
#endif

int runHeadless(const CommandLine& options) {
    engine::headless::InputScript script;
    if (!loadScript(options, script)) return 2;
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

    engine::headless::RunConfig config;
    config.frameTime = options.frameTime;
    config.frames = options.frames;
    if (options.seconds) config.seconds = *options.seconds;
    config.dumpFile = options.dumpFile;
    config.dumpAt = options.dumpAt;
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
    if (!options.headless) std::fprintf(stderr, "bossbrawl: built without a window; running headless\n");
#endif
    return runHeadless(options);
}
