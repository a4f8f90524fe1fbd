#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The options of `bossbrawl`, shared by the window and the headless run:
//   --headless            no window, no sound device, as fast as possible
//   --version             the game's version (the build's project version)
//   --fields [TYPE]       every described type's fields (or TYPE's): kind, unit, default
//   --scene NAME          the scene to start in (default: the first of the build list)
//   --frames N | --seconds S   how long a headless run lasts (default 60 s)
//   --dt S                the fixed unscaled frame time of a headless run (default 1/60)
//   --seed N              the shared random generator's seed (default 1)
//   --input FILE          scripted input
//   --set PATH#TYPE.FIELD=VALUE   (repeatable) a field of the start scene, VALUE in JSON
//   --data-dir DIR        where persistent settings live
//   --content DIR         the content folder (default: the one built with)
//   --dump FILE           the world as JSON at the end; --dump-at FRAME (repeatable) also then
//   --dump-every N        a dump every N frames, FILE.FRAME.json (dump.FRAME.json without --dump)
//   --bot NAME            a bot plays the fight (idle, masher, blocker, good); --bot-replay
//                         presses Replay after each match, so fights follow one another
//   --record FILE         write the seed, every frame's time and every input event (and
//                         the bot's name: a replay lets the same bot play again)
//   --replay FILE         play a recording again, exactly (its frame times, its input)
//   --seeds A-B [--jobs N]  headless with --bot: one fight per seed A to B, N at once
// Window only:
//   --fullscreen          start fullscreen (F11 toggles)
//   --screenshot FILE     a PNG of the window at --screenshot-at FRAME (or on F12)
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> fields;  // --fields: the type to list, empty for all
    std::string scene;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    // --seeds A-B: bulk fights, one per seed, instead of one run.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> seeds;
    unsigned jobs = 1;  // worlds at once in bulk fights
    std::string inputFile;
    std::vector<std::string> sets;
    std::string dataDir;
    std::string contentDir;
    std::string dumpFile;
    std::vector<std::uint64_t> dumpAt;
    std::uint64_t dumpEvery = 0;  // frames; 0: none
    std::string recordFile;
    std::string replayFile;
    std::string bot;
    bool botReplay = false;
    bool fullscreen = false;
    std::string screenshotFile;
    std::optional<std::uint64_t> screenshotAt;

    // False with `error` naming the option when an option is unknown, lacks
    // its value or has a bad one.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
    // --help after the usage: every option, the input script's line forms
    // with an example of each, and where recordings and screenshots go.
    static const char* helpText();
};
