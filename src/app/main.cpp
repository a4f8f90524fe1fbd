/*
 * Parses the command line, answers version, help and field-listing requests without making a
 * world, and otherwise runs bulk fights or one game. runGame checks the output paths and loads any
 * replay and script, then lets a second thread fill the world while the backend opens. Once that
 * thread is joined, it adds the input, bot and recording systems and runs the backend. In what is
 * shown here, status 2 marks a bad command line or input file, and 1 a failure to start or to
 * write results.
 */
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/bulk_fights.h"
#include "app/command_line.h"
#include "app/console.h"
#include "app/field_listing.h"
#include "app/game_start.h"
#include "app/output_paths.h"
#include "app/run_logs.h"
#include "backend/headless/headless_backend.h"
#include "backend/shared/dump_file.h"
#include "backend/shared/input_script.h"
#include "backend/shared/input_tape.h"
#include "bots/BotPlayer.h"
#include "engine/core/background_work.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "types/register_all.h"

#ifdef BOSSBRAWL_HAVE_SDL
#include "backend/sdl/screenshot_folder.h"
#include "backend/sdl/window_backend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "backend/web/page_loop.h"
#endif

namespace {

using backend::InputScript;
using backend::Recorder;
using backend::Recording;
using backend::RecordingHeader;

void printErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "bossbrawl: %s\n", e.c_str());
}

// Loads --replay's recording; its header gives the seed, scene and --set values.
bool loadReplay(CommandLine& options, Recording& replay) {
    // Playing without a recording is no error: the options keep their command-line values.
    if (options.replayFile.empty()) return true;
    std::vector<std::string> errors;
    if (!replay.load(options.replayFile, errors)) {
        printErrors(errors);
        return false;
    }
    // The header overwrites whatever seed, scene and overrides the options held, because the
    // recorded presses only fit the fight they were made in.
    options.seed = replay.header.seed;
    options.scene = replay.header.scene;
    options.sets = replay.header.sets;
    // A bot's fight is played again by the same bot.
    if (!replay.header.bot.empty() && !BotPlayer::styleNamed(replay.header.bot)) {
        std::fprintf(stderr, "bossbrawl: %s:1: the recording's bot '%s' is not one of %s\n",
                     options.replayFile.c_str(), replay.header.bot.c_str(),
                     BotPlayer::styleNames());
        return false;
    }
    options.bot = replay.header.bot;
    options.botReplay = replay.header.botReplay;
    return true;
}

// The scripted input, from --input or from a recording's header; `text` is
// what a recording keeps of it.
bool loadScript(const CommandLine& options, const Recording* replay, InputScript& script,
                std::string& text) {
    std::vector<std::string> errors;
    // A replay takes its script from the recording and does not look at options.inputFile. An
    // empty text in the header means there is no script to parse, and counts as success.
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

// Starts recording when --record asks (`recorder` set); false when the file
// cannot be written.
bool startRecording(engine::World& world, const CommandLine& options, const std::string& scriptText,
                    Recorder*& recorder) {
    if (options.recordFile.empty()) return true;
    RecordingHeader header;
    // Takes the bindings the world holds at this moment, so it has to run after startGame has
    // loaded them and, in a replay, after applyBindings.
    header.takeBindings(world);
    header.seed = options.seed;
    header.scene = options.scene;
    header.sets = options.sets;
    header.inputName = options.inputFile;
    header.inputScript = scriptText;
    header.bot = options.bot;
    header.botReplay = options.botReplay;
    std::string error;
    auto r = Recorder::open(options.recordFile, header, error);
    if (!r) {
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return false;
    }
    // The plain pointer is taken before the move. The world owns the recorder from here on, so the
    // pointer is good only while the world keeps that system.
    recorder = r.get();
    world.addSystem(std::move(r));
    return true;
}

backend::DumpSchedule dumpSchedule(const CommandLine& options) {
    return {options.dumpFile, options.dumpAt, options.dumpEvery};
}

// `ended`: in the browser, the run's end (run() never returns there).
std::unique_ptr<engine::Backend> makeBackend(const CommandLine& options, const Recording* replay,
                                             std::function<void(int)> ended) {
    std::vector<double> frameTimes;
    // With a replay, the backend gets the recorded time of each frame in order; otherwise the list
    // stays empty.
    if (replay)
        for (const auto& f : replay->frames) frameTimes.push_back(f.frameTime);
#ifdef BOSSBRAWL_HAVE_SDL
    if (!options.headless) {
        backend::WindowConfig config;
        config.fullscreen = options.fullscreen;
        config.screenshotFile = options.screenshotFile;
        config.screenshotAt = options.screenshotAt;
        config.screenshotFolder = backend::screenshotFolder(dataDirectory(options));
        config.dumps = dumpSchedule(options);
        config.frames = options.frames;
        config.frameTimes = std::move(frameTimes);
        config.ended = std::move(ended);
        return std::make_unique<backend::WindowBackend>(std::move(config));
    }
#endif
    backend::RunConfig config;
    config.frameTime = options.frameTime;
    config.frames = options.frames;
    // Without the option, config.seconds keeps its own default.
    if (options.seconds) config.seconds = *options.seconds;
    config.dumps = dumpSchedule(options);
    config.frameTimes = std::move(frameTimes);
    return std::make_unique<backend::HeadlessBackend>(std::move(config), stdout);
}

int runGame(CommandLine options) {
    // This has to come before any output is opened: an input that has been written over can no
    // longer be read.
    if (std::string error; !outputsApartFromInputs(options, error)) {
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return 2;
    }
    Recording replay;
    if (!loadReplay(options, replay)) return 2;
    const Recording* replaying = options.replayFile.empty() ? nullptr : &replay;
    InputScript script;
    std::string scriptText;
    if (!loadScript(options, replaying, script, scriptText)) return 2;

    engine::World world;
    // Stays null unless startRecording opens a recording, which is how finish knows whether there
    // is one to complete.
    Recorder* recorder = nullptr;
    // A recording gets its name only once it is whole; every backend ends in
    // the same final dump: a recording's replay ends in it.
    auto finish = [&](int status) {
        // A recording that cannot be completed turns the status into 1, but the dump below is
        // still written.
        if (std::string why; recorder && !recorder->finish(why)) {
            std::fprintf(stderr, "bossbrawl: %s\n", why.c_str());
            status = 1;
        }
        if (!options.dumpFile.empty() && !backend::writeDumpReporting(world, options.dumpFile))
            status = 1;
        return status;
    };
    std::function<void(int)> ended;
#ifdef __EMSCRIPTEN__
    // Takes the place of the return at the end of runGame, so finish is called from here with the
    // run's status.
    ended = [&](int status) {
        backend::tellPageEnded(world.time().frameCount(), finish(status), options.dumpFile);
    };
#endif
    auto backend = makeBackend(options, replaying, std::move(ended));
    // Done before the loading thread starts, while this thread is still the world's sole user.
    backend->attach(world);
    std::string error;
    // The world is only the loading thread's until it is done.
    auto loading = std::async(engine::kBackgroundLaunch, [&] {
        const bool ok = startGame(world, options, error);
        if (ok) backend->loaded(world);
        return ok;
    });
    // Opening goes on here while the other thread loads. The get below waits for that thread, and
    // only then may this one read the world or the error text.
    backend->open();
    if (!loading.get()) {
        std::fflush(stdout);
        std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
        return 1;
    }
    // The recorded bindings, not the player's own: the keys pressed are the recording's.
    if (replaying) replay.header.applyBindings(world);
    // The script is moved away here; scriptText still holds the copy that a new recording keeps.
    world.addSystem(std::make_unique<backend::ScriptedInput>(world, std::move(script)));
    // A bot presses keys as a player would (a recording keeps its presses).
    if (auto style = BotPlayer::styleNamed(options.bot))
        world.addSystem(std::make_unique<BotPlayer>(*style, options.seed, options.botReplay));
    // In the same place as the window's event pump, so input lands in the same frame.
    if (replaying) world.addSystem(std::make_unique<backend::ReplayInput>(replay));
    if (!startRecording(world, options, scriptText, recorder)) return 1;
    // The start scene became active before CrashContext was added, so its name is noted by hand;
    // later scenes arrive through onSceneActivated.
    RunLogs::noteScene(world.activeScene().name());
    world.addSystem(std::make_unique<CrashContext>());

    return finish(backend->run(world));
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    const bool parsed = options.parse(argc, argv, error);
    // Called before anything is printed, as it may reopen both streams. A failed parse or a
    // text-only request counts as headless, so that its text reaches the console the program was
    // started from.
    prepareConsole(options.headless || !parsed || options.help || options.version ||
                   options.fields);
    if (!parsed) {
        std::fprintf(stderr, "bossbrawl: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options.version) {
        std::printf("bossbrawl %s\n", BOSSBRAWL_VERSION);
        return 0;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        std::fputs(CommandLine::helpText(), stdout);
        return 0;
    }
    if (options.fields) {
        // startGame registers the types for a game, but this path never gets there, so the
        // registry has to be filled here.
        registerAllTypes();
        std::string listing;
        if (!fieldListing(engine::TypeRegistry::global(), *options.fields, listing, error)) {
            std::fprintf(stderr, "bossbrawl: %s\n", error.c_str());
            return 2;
        }
        std::fputs(listing.c_str(), stdout);
        return 0;
    }
    // Headless runs print their log on stdout already; a player's run keeps it.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += std::string(i > 1 ? " " : "") + argv[i];
    // Built before the handlers are installed, so the crash path is already set when they can
    // first run. As a local of main, it keeps the log open until the game has returned.
    RunLogs logs(RunLogs::defaultFolder(), !options.headless, commandLine);
    RunLogs::installCrashHandlers();
#ifndef BOSSBRAWL_HAVE_SDL
    if (!options.headless)
        std::fprintf(stderr, "bossbrawl: built without a window; running headless\n");
#endif
    if (options.seeds) return runBulkFights(options, stdout);
    return runGame(options);
}
