/*
 * Turns the program's arguments into a CommandLine, or into one error message, and holds the usage
 * and help texts. parse works in two stages: a loop reads each option, checks its value alone and
 * stores it, then a series of checks refuses combinations that contradict each other or would have
 * no effect. The second stage waits for the whole line, so options may come in any order. The
 * first problem found ends parsing, and the fields may then be partly filled.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "bots/BotPlayer.h"
#include "engine/core/parse_real.h"
#include "engine/core/time.h"

namespace {

// Accepts the text only if the number uses all of it: "12x" stops at the x and is refused.
// from_chars takes no sign and no leading space for unsigned values, and reports a number too
// large for 64 bits as an error.
bool parseUnsigned(std::string_view text, std::uint64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

bool parseSeconds(std::string_view text, double& out) {
    auto [ptr, ec] = engine::parseReal(text.data(), text.data() + text.size(), out);
    // The finite check matters for the callers' range tests: NaN compares false with everything,
    // so a test such as s < 0 would let it through.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() &&
           std::isfinite(out);
}

// Also keeps the cast of --jobs to unsigned lossless. The error text for --jobs spells the number
// out, so the two change together.
constexpr std::uint64_t kMaxJobs = 1024;

}  // namespace

const char* CommandLine::usage() {
    return "usage: bossbrawl [--help | --version | --fields [TYPE]]\n"
           "       bossbrawl [--headless] [--scene NAME] [--frames N | --seconds S] [--dt S] "
           "[--seed N]\n"
           "                 [--input FILE] [--set PATH#TYPE.FIELD=VALUE]... [--data-dir DIR]\n"
           "                 [--content DIR] [--dump FILE] [--dump-at FRAME]... [--dump-every N]\n"
           "                 [--record FILE] [--replay FILE] [--bot NAME [--bot-replay]]\n"
           "       bossbrawl --headless --scene NAME --bot NAME --seeds A-B [--jobs N]\n"
           "                 [--fullscreen] [--screenshot FILE [--screenshot-at FRAME]]\n";
}

// Begins with an empty line because it is printed after usage(). The defaults quoted here are set
// elsewhere, in CommandLine's members and in the code that runs the game, so a changed default
// needs a change here too.
const char* CommandLine::helpText() {
    return "\n"
           "Options:\n"
           "  --help                 this text\n"
           "  --version              the game's version\n"
           "  --fields [TYPE]        what content may set on each type (or TYPE alone): every\n"
           "                         field with its kind of value, its unit and its default\n"
           "  --headless             no window, no sound device, as fast as possible\n"
           "  --scene NAME           the scene to start in (default: the first of the build list)\n"
           "  --frames N | --seconds S   how long a headless run lasts (default 60 s)\n"
           "  --dt S                 a headless run's frame time (above 0, at most 1; default "
           "1/60)\n"
           "  --seed N               the random generator's seed (default 1)\n"
           "  --input FILE           scripted input (below)\n"
           "  --set PATH#TYPE.FIELD=VALUE   a field of the start scene, VALUE in JSON\n"
           "  --data-dir DIR         where settings (and screenshots, see below) are kept\n"
           "  --content DIR          the content folder\n"
           "  --dump FILE            the world as JSON at the end; --dump-at FRAME also then;\n"
           "                         its \"schema\" gives each field's kind of value and unit\n"
           "  --dump-every N         also every N frames, as FILE.FRAME.json (dump.FRAME.json\n"
           "                         without --dump)\n"
           "  --bot NAME             a bot plays the fight: idle, masher, blocker or good\n"
           "  --bot-replay           the bot presses Replay after each match\n"
           "  --record FILE          write the seed, every frame's time and input to FILE\n"
           "                         (with --bot, the bot's name: the same bot plays the replay)\n"
           "  --replay FILE          play a recording again, exactly\n"
           "  --seeds A-B            (headless, with --bot) one fight per seed from A to B, one\n"
           "                         line each in seed order: seed N: won|lost after S s,\n"
           "                         health H, score P (or: no end after S s); settings are\n"
           "                         read, never saved\n"
           "  --jobs N               fights at once with --seeds, each its own world on its\n"
           "                         own thread (default 1; the lines do not depend on it)\n"
           "  --fullscreen           start fullscreen (F11 toggles)\n"
           "  --screenshot FILE --screenshot-at FRAME   a PNG of the window at that frame\n"
           "\n"
           "Input scripts (--input): one event a line, AT ACTION TARGET [ARGUMENTS], '#' "
           "comments.\n"
           "AT is a frame number (120) or seconds of unscaled time (@2.5):\n"
           "  120 down Space                      press a key (Z, X, N, M, Space, S, Escape, F "
           "...)\n"
           "  @3.5 up Space                       release it\n"
           "  @2 tap Z                            press, then release one frame later\n"
           "  60 tap vb:HPLeft                    an on-screen (virtual) button by name\n"
           "  @1 click \"Canvas/Pause Button\"      a UI button by its object's path\n"
           "  @3 call Boss#Health.Damage 3        an operation, arguments as JSON literals\n"
           "\n"
           "Where files go:\n"
           "  recordings (--record) and dumps (--dump) go exactly where FILE says;\n"
           "  --screenshot FILE writes FILE; F12 in the window writes\n"
           "  bossbrawl-DATE-TIME-frameN.png into the pictures folder (XDG_PICTURES_DIR of\n"
           "  ~/.config/user-dirs.dirs), or into the data folder when there is none;\n"
           "  the data folder is --data-dir, else $XDG_DATA_HOME/bossbrawl\n"
           "  (~/.local/share/bossbrawl), and holds settings.json.\n"
           "  Each file is written whole or not at all (beside it as FILE.tmp-..., then\n"
           "  renamed; a failed write keeps the old file and the run exits 1); a device\n"
           "  or a pipe (/dev/stdout) is written straight to. An output that is the same\n"
           "  file as an input (--input, --replay, settings, content) or as another\n"
           "  output is refused.\n";
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    // jobs and seed have default values, so the fields alone can't tell "--seed 1" from no --seed
    // at all. These two flags record that the option was given, for the checks after the loop.
    bool jobsGiven = false;
    bool seedGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Both "--seed 5" and "--seed=5".
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            // The split is at the first '=' only, so "--set=Boss#Health.x=5" gives the option
            // "--set" and the value "Boss#Health.x=5". The value is cut out before arg is
            // shortened, as both come from the same text.
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Gives the value from behind the '=' or else takes the next argument, moving the loop's
        // index past it. That argument is taken even if it begins with a dash, so "--seconds -5"
        // reaches the range check and gets its message. "--scene=" counts as having a value, an
        // empty one, which the option's own check must refuse.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // Returns false so that a caller can set the message and leave in one statement.
        auto bad = [&](const char* what) {
            error = std::string(arg) + ": '" + std::string(value) + "' is not " + what;
            return false;
        };
        if (arg == "--headless" || arg == "--help" || arg == "-h" || arg == "--fullscreen" ||
            arg == "--bot-replay" || arg == "--version") {
            // The wording completes the sentence made by bad(): "--headless: '1' is not expected
            // (this option takes no value)".
            if (hasValue) return bad("expected (this option takes no value)");
            (arg == "--headless"     ? headless
             : arg == "--fullscreen" ? fullscreen
             : arg == "--bot-replay" ? botReplay
             : arg == "--version"    ? version
                                     : help) = true;
        } else if (arg == "--fields") {
            // The type is optional: "--fields", "--fields BossBehaviour", "--fields=Camera".
            if (!hasValue && i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
            // Set even when no type was given: an empty string asks for every type, while an unset
            // optional means --fields was not used.
            fields = std::string(value);
        } else if (arg == "--bot") {
            if (!takeValue()) return false;
            // Checked here so that later code can look the style up again and use the result
            // without a test.
            if (!BotPlayer::styleNamed(value)) {
                error = std::string("--bot: '") + std::string(value) + "' is not one of " +
                        BotPlayer::styleNames();
                return false;
            }
            bot = std::string(value);
        } else if (arg == "--scene") {
            if (!takeValue()) return false;
            if (value.empty()) return bad("a scene name");
            scene = std::string(value);
        } else if (arg == "--frames") {
            std::uint64_t n = 0;
            if (!takeValue()) return false;
            if (!parseUnsigned(value, n)) return bad("a whole number of frames");
            // Goes through a local, so the optional stays unset when the value is bad. Zero is
            // accepted.
            frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!takeValue()) return false;
            if (!parseSeconds(value, s) || s < 0) return bad("a number of seconds");
            seconds = s;
        } else if (arg == "--dt") {
            if (!takeValue()) return false;
            // Parsed straight into the field, which may therefore hold a refused value after a
            // false return. The limits in the message are written out by hand and go with
            // kMaxFrameTime.
            if (!parseSeconds(value, frameTime) || frameTime <= 0 ||
                frameTime > engine::Time::kMaxFrameTime)
                return bad("a frame time in seconds (above 0, at most 1)");
        } else if (arg == "--seed") {
            seedGiven = true;
            if (!takeValue()) return false;
            if (!parseUnsigned(value, seed)) return bad("a whole number");
        } else if (arg == "--seeds") {
            if (!takeValue()) return false;
            // Splits at the first dash: "3-7" gives 3 and 7, and "5-5" is a range of one seed.
            // "-7" fails on its empty first half and "3--7" on the sign left in the second.
            const auto dash = value.find('-');
            std::uint64_t first = 0, last = 0;
            if (dash == std::string_view::npos || !parseUnsigned(value.substr(0, dash), first) ||
                !parseUnsigned(value.substr(dash + 1), last) || last < first)
                return bad("a range of seeds A-B (A at most B)");
            seeds = std::make_pair(first, last);
        } else if (arg == "--jobs") {
            std::uint64_t n = 0;
            if (!takeValue()) return false;
            if (!parseUnsigned(value, n) || n == 0 || n > kMaxJobs)
                return bad("a number of fights at once (1 to 1024)");
            jobs = static_cast<unsigned>(n);
            jobsGiven = true;
        } else if (arg == "--screenshot-at") {
            std::uint64_t n = 0;
            if (!takeValue()) return false;
            if (!parseUnsigned(value, n)) return bad("a frame number");
            screenshotAt = n;
        } else if (arg == "--input" || arg == "--data-dir" || arg == "--content" ||
                   arg == "--dump" || arg == "--screenshot" || arg == "--record" ||
                   arg == "--replay") {
            // These options differ only in the field they fill. The chain below picks that field,
            // with dumpFile as its last case, so a new path option needs an entry both in the
            // condition above and in the chain; otherwise its value would land in dumpFile.
            std::string_view name = arg;
            if (!takeValue()) return false;
            if (value.empty()) return bad("a path");
            (name == "--input"        ? inputFile
             : name == "--data-dir"   ? dataDir
             : name == "--content"    ? contentDir
             : name == "--screenshot" ? screenshotFile
             : name == "--record"     ? recordFile
             : name == "--replay"     ? replayFile
                                      : dumpFile) = std::string(value);
        } else if (arg == "--dump-at") {
            std::uint64_t n = 0;
            if (!takeValue()) return false;
            if (!parseUnsigned(value, n)) return bad("a frame number");
            // Only collected here: whether the frame lies within the run is tested after the loop,
            // since --frames may come later on the line.
            dumpAt.push_back(n);
        } else if (arg == "--dump-every") {
            if (!takeValue()) return false;
            // Zero is refused because the field uses it to mean no periodic dumps.
            if (!parseUnsigned(value, dumpEvery) || dumpEvery == 0)
                return bad("a frame count above 0");
        } else if (arg == "--set") {
            if (!takeValue()) return false;
            std::string_view text = value;
            // Checks only the shape, a '#' with an '=' somewhere after it. An '=' in the path
            // doesn't count: in "A=B#T.f=1" the search starts at the '#' and finds the second one.
            // The type, field and value are not examined here.
            auto hash = text.find('#');
            if (hash == std::string_view::npos || text.find('=', hash) == std::string_view::npos)
                return bad("PATH#TYPE.FIELD=VALUE");
            sets.emplace_back(value);
        } else {
            // Reports the argument as typed, since arg may have lost its part from the '=' on:
            // "--foo=3" is named whole.
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    // From here on the checks concern options together. Their order decides which message appears
    // when several rules are broken at once.
    if (frames && seconds) {
        error = "--frames and --seconds cannot both be given";
        return false;
    }
    if (!replayFile.empty() && (!inputFile.empty() || !sets.empty() || !scene.empty())) {
        error = "--replay takes the scene, the --set values and the input from the recording";
        return false;
    }
    // On its own the flag would do nothing, as it is the bot that presses Replay.
    if (botReplay && bot.empty()) {
        error = "--bot-replay needs --bot NAME";
        return false;
    }
    if (!bot.empty() && !replayFile.empty()) {
        error = "--bot plays instead of the recording's input: not with --replay";
        return false;
    }
    // Only --dump-at depends on --dump: --dump-every has a file name of its own to fall back on.
    if (!dumpAt.empty() && dumpFile.empty()) {
        error = "--dump-at needs --dump FILE";
        return false;
    }
    // Options that would do nothing are refused rather than ignored.
    if (headless && (!screenshotFile.empty() || screenshotAt || fullscreen)) {
        error =
            "--screenshot, --screenshot-at and --fullscreen need the window: leave out --headless";
        return false;
    }
    // The reverse is allowed: --screenshot without a frame still names a file.
    if (screenshotAt && screenshotFile.empty()) {
        error = "--screenshot-at needs --screenshot FILE";
        return false;
    }
    // Reached with --seconds as well as --frames, either of which would compete with the
    // recording's own length.
    if (!replayFile.empty() && (frames || seconds)) {
        error = "--replay lasts as long as the recording: leave out --frames and --seconds";
        return false;
    }
    if (jobsGiven && !seeds) {
        error = "--jobs needs --seeds A-B";
        return false;
    }
    // Having --headless required here also rules out the window options, which were refused
    // together with it above.
    if (seeds && (!headless || bot.empty())) {
        error = "--seeds plays bulk fights: it needs --headless and --bot NAME";
        return false;
    }
    // Each fight is a line, not a file: options that write or read one run's files are refused.
    if (seeds && (!replayFile.empty() || !recordFile.empty() || !dumpFile.empty() || dumpEvery ||
                  !inputFile.empty() || botReplay)) {
        // --dump-at needs no mention, because it requires --dump, which is refused here. --set,
        // --scene, --frames and --seconds stay allowed and apply to every fight.
        error =
            "--seeds plays one fight per seed: not with --replay, --record, --dump, "
            "--dump-every, --input or --bot-replay";
        return false;
    }
    // Bulk fights overwrite the seed with each number of the range, so a single --seed would be
    // lost.
    if (seeds && seedGiven) {
        error = "--seed and --seeds cannot both be given";
        return false;
    }
    // Frames count from 1: with --frames 300, a dump at 300 is accepted while 0 and 301 are
    // refused. Without --frames the number of frames isn't known here, so no dump frame is
    // checked.
    if (frames)
        for (std::uint64_t at : dumpAt)
            if (at == 0 || at > *frames) {
                error = "--dump-at " + std::to_string(at) + ": the run has frames 1 to " +
                        std::to_string(*frames);
                return false;
            }
    // --help and --version don't cut parsing short, so true means the whole line was valid even
    // when one of them is set.
    return true;
}
