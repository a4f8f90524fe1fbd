/*
 * Runs the built game as a child process and judges it from outside, by its exit status, its two
 * output streams and the JSON files it dumps. Tests create a BinaryRun, put any script into its
 * folder, and call run(), which returns after the process has ended, so the dumps can be read
 * straight away. Runs made through one BinaryRun share that folder and its data directory. Most
 * checks look for a piece of a message, so rewording the game's messages or help text means
 * changing the expectations here too.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

using nlohmann::json;

const char* kScript = R"(# scripted input for the START scene
0   down Z
10  tap  vb:HPLeft        # a virtual button
@0.5 call Boss#Health.Damage 10
30  call "Boss#Health.Damage" 2.5
31  call Ghost#Health.Damage 1
40  up   Z
)";

TEST(HeadlessRun, RunsScriptAndSetsThenDumpsTheWorld) {
    BinaryRun b;
    std::string script = b.write("input.txt", kScript);
    // File names without a folder land in the test's folder, because run() changes into it first.
    // Together the two dump options give two files: dump.json with the state after the last frame,
    // and dump.20.json with the state at frame 20.
    RunResult r = b.run({"--headless", "--frames", "60", "--input", script, "--set",
                         "Boss#Health.health=70", "--dump", "dump.json", "--dump-at", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Events in order, each with its frame; a virtual button or a call that
    // cannot find its target is an error line, and the run goes on.
    EXPECT_EQ(r.out,
              "[0] scene: START\n"
              "[10] error: input " +
                  script + ":3: no virtual button 'HPLeft' in the scene\n" + "[31] error: input " +
                  script + ":6: no object at 'Ghost'\n");

    json dump = json::parse(b.read("dump.json"));
    EXPECT_EQ(dump["frame"], 60);
    EXPECT_EQ(dump["scene"], "START");
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_TRUE(dump["settings"].is_object());
    // 60 frames of 1/60 s make 1 s, but 1/60 has no exact binary form, so the clock is compared
    // with a tolerance.
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-9);
    const json& objects = dump["objects"];
    // A path is one whole key of the objects map, slashes and index included, not a JSON pointer
    // to follow. Boss/Head and Boss/Head[1] must therefore be two separate entries.
    for (const char* path : {"Boss", "Boss/Head", "Boss/Head[1]", "Player"})
        EXPECT_TRUE(objects.contains(path)) << path;
    EXPECT_EQ(objects["Boss"]["active"], true);
    EXPECT_EQ(objects["Boss"]["components"]["Health"]["enabled"], true);
    // 70 from --set, then 10 and 2.5 damage from the script.
    EXPECT_EQ(objects["Boss"]["components"]["Health"]["health"], 57.5);

    json at20 = json::parse(b.read("dump.20.json"));
    // Frame 20 lies after --set has been applied and before the first damage on frame 30, so the
    // health must still be the 70 given on the command line.
    EXPECT_EQ(at20["frame"], 20);
    EXPECT_EQ(at20["objects"]["Boss"]["components"]["Health"]["health"], 70.0)
        << "the @0.5 call lands on frame 30";
}

TEST(HeadlessRun, SameInputsGiveByteIdenticalOutput) {
    BinaryRun b;
    std::string script = b.write("input.txt", kScript);
    // The seed and the length are fixed here, so the two runs differ in nothing but the name of
    // the dump file. They also share a data directory that is not emptied in between, so whatever
    // the first run leaves there must not change the second.
    std::vector<std::string> args = {"--headless", "--seconds", "2",   "--seed",
                                     "7",          "--input",   script};
    auto withDump = args;
    withDump.insert(withDump.end(), {"--dump", "a.json"});
    RunResult first = b.run(withDump);
    // The dump's file name was appended last, so back() is that name. Anything added to the list
    // after it would make this line replace the wrong argument.
    withDump.back() = "b.json";
    RunResult second = b.run(withDump);
    ASSERT_EQ(first.status, 0) << first.err;
    // Standard output holds the event lines with their frames, so this compares the order and
    // timing of events, while the dumps compare the final state.
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(b.read("a.json"), b.read("b.json"));
    EXPECT_EQ(json::parse(b.read("a.json"))["frame"], 120) << "2 s at the default 1/60 s";
}

TEST(HeadlessRun, WithoutHeadlessTheWindowRunsTheSameOptions) {
    // Tests run with SDL's dummy video and audio drivers: a window that shows nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The game inherits these variables through the shell that run() starts. They stay set in the
    // test process, so tests that run later in the same process inherit them too.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    BinaryRun b;
    RunResult r = b.run({"--frames", "3", "--seed", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Content errors must reach the exit status and stderr on the window's path as well, not just
    // in headless runs.
    RunResult bad = b.run({"--frames", "3", "--scene", "NOPE"});
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("no scene 'NOPE'"), std::string::npos) << bad.err;
}

TEST(HeadlessRun, BadOptionsAndContentFailWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The loop puts "--headless --frames 1" in front of each entry, and several entries depend on
    // it. The --dump-at 9 message says "frames 1 to 1" because of that one frame, and the --replay
    // entry clashes with the --frames it never spells out itself. The nested value has 65
    // brackets, one more than the limit of 64 levels.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "1", "--seconds", "1"}, "cannot both be given"},
        {{"--dt", "0"}, "--dt: '0' is not a frame time"},
        {{"--seed", "-3"}, "--seed: '-3' is not a whole number"},
        {{"--dump-at", "5"}, "--dump-at needs --dump"},
        {{"--set", "Boss.health=1"}, "is not PATH#TYPE.FIELD=VALUE"},
        {{"--scene", "NOPE"}, "no scene 'NOPE' in the build list"},
        {{"--set", "Boss#Health.nope=1"}, "no field 'nope' on Health"},
        {{"--set", "Boss#Health.health=\"x\""}, "Boss#Health.health: expected a number"},
        {{"--set", "Boss#Health.health=abc"}, "'abc' is not a JSON literal"},
        {{"--set", "Ghost#Health.health=1"}, "no object at 'Ghost'"},
        {{"--set", "Boss#Health.health=" + std::string(65, '[') + std::string(65, ']')},
         "--set Boss#Health.health: the value is nested deeper than 64 levels"},
        {{"--scene", "BROKEN"},
         "scenes/BROKEN.json: /objects/0/components/Nope: unknown component type 'Nope'"},
        {{"--content", "/nonexistent"}, "project.json: file not found"},
        {{"--input", "/nonexistent/input.txt"}, "input.txt: input script file not found"},
        {{"--input", "/dev/zero"}, "/dev/zero: input script is not a regular file (a device)"},
        {{"--input", "/tmp"}, "/tmp: input script is not a regular file (a folder)"},
        {{"--dt", "1.5"}, "--dt: '1.5' is not a frame time in seconds (above 0, at most 1)"},
        // Options that once did nothing without a word.
        {{"--screenshot", "a.png"},
         "--screenshot, --screenshot-at and --fullscreen need the window"},
        {{"--dump", "d.json", "--dump-at", "9"}, "--dump-at 9: the run has frames 1 to 1"},
        {{"--replay", "r.rec"}, "--replay lasts as long as the recording: leave out --frames"},
    };
    BinaryRun b;
    for (const auto& c : cases) {
        // The case's own arguments come last, so an entry such as "--frames ten" gives the option
        // a second time and its bad value must still be reported.
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = b.run(args);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos)
            << "want: " << c.message << "\ngot: " << r.err;
    }
}

// A new user's first look: every line form of a script with an example,
// and where recordings and screenshots end up.
TEST(HeadlessRun, HelpShowsScriptLinesAndWhereFilesGo) {
    BinaryRun b;
    RunResult r = b.run({"--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each piece is looked for on its own, so the help may be reordered or laid out anew, but
    // these exact words have to survive.
    for (const char* part :
         {"120 down Space", "@3.5 up Space", "@2 tap Z", "tap vb:", "click \"",
          "call Boss#Health.Damage 3", "recordings (--record)", "F12", "pictures folder",
          "data folder", "settings.json", "--version", "the same bot plays the replay",
          "written whole", "--fields [TYPE]", "\"schema\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

// What a content author may set: a line per field with its kind, unit and
// default, the fields of one type or of all; an unknown type says so.
TEST(HeadlessRun, FieldsListEachTypesKindsUnitsAndDefaults) {
    BinaryRun b;
    // Returns the line of one field without its line break, or an empty string if the field is not
    // listed. The four spaces in front and the one behind make the name match whole, so "rate"
    // does not find a longer name that starts with it. If several types have the field, the first
    // one listed wins. On a last line without a line break the length becomes huge, and substr
    // cuts it at the end of the text.
    auto lineOf = [](const std::string& listing, const std::string& field) {
        const auto at = listing.find("\n    " + field + " ");
        if (at == std::string::npos) return std::string();
        return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
    };
    RunResult boss = b.run({"--fields", "BossBehaviour"});
    ASSERT_EQ(boss.status, 0) << boss.err;
    EXPECT_TRUE(boss.out.starts_with("BossBehaviour\n")) << boss.out;
    // The line break in front is enough to catch a second type, since the type asked for is
    // checked to be the very first line.
    EXPECT_EQ(boss.out.find("\nCamera\n"), std::string::npos) << "only the type asked for";
    struct Row {
        const char* field;
        std::vector<std::string> words;  // kind, unit ("-" none), default, notes
    };
    const Row rows[] = {
        {"maxDurationMove", {"float", "s", "1"}},
        {"speedMove", {"float", "units/s", "1", "kept", "by", "the", "game"}},
        {"counterIn", {"float", "s", "-1", "kept", "by", "the", "game"}},
        {"maxhealth", {"float", "-", "120"}},
        {"audioSource", {"reference", "to", "AudioSource", "-", "null", "required"}},
    };
    for (const auto& row : rows) {
        const std::string line = lineOf(boss.out, row.field);
        std::istringstream in(line);
        // Splitting on white space makes the comparison independent of column widths. A note such
        // as "kept by the game" therefore appears in the rows as four separate words.
        std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
        // This has to stop the test, not just record a failure: the next line takes words.begin()
        // + 1, which is invalid for an empty list.
        ASSERT_FALSE(words.empty()) << row.field << " not listed";
        EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.end()), row.words) << line;
    }

    RunResult all = b.run({"--fields"});
    ASSERT_EQ(all.status, 0) << all.err;
    for (const char* type : {"\nBossBehaviour\n", "\nParticleEffect\n", "\nUIRect\n"})
        EXPECT_NE(all.out.find(type), std::string::npos) << type;
    EXPECT_NE(lineOf(all.out, "rate").find("particles/s"), std::string::npos);
    // run() passes this folder as --data-dir, so its absence after two listings shows that the
    // option returned before any settings were stored.
    EXPECT_FALSE(std::filesystem::exists(b.dir() / "data")) << "no settings read or written";

    RunResult unknown = b.run({"--fields=Bosss"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no type named 'Bosss'"), std::string::npos) << unknown.err;
}

TEST(HeadlessRun, VersionPrintsTheBuildsVersionAndStartsNothing) {
    BinaryRun b;
    RunResult r = b.run({"--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole output is compared, so a log line or banner printed before the version would fail
    // the test. The version is a macro set when the tests are built, and it must agree with the
    // one the game was built with.
    EXPECT_EQ(r.out, std::string("bossbrawl ") + BOSSBRAWL_VERSION + "\n");
    EXPECT_FALSE(std::filesystem::exists(b.dir() / "data")) << "no settings read or written";
}

TEST(HeadlessRun, BadScriptLinesNameTheFileAndLine) {
    const char* lines[] = {
        "ten down Z",                     // not a frame
        "@-1 down Z",                     // negative time
        "10 jump Z",                      // unknown action
        "10 down",                        // no target
        "10 down Z X",                    // two targets
        "10 down vb:",                    // empty virtual button
        "10 down Left-Arrow",             // not a key name
        "10 click",                       // no path
        "10 call Boss.Damage 1",          // no type
        "10 call Boss#Health.Damage [1",  // unterminated argument
        "10 call Boss#Health.Damage zz",  // not a JSON literal
    };
    // An argument nested past the readers' limit is refused at load too.
    const std::string deep =
        "10 call Boss#Health.Damage 1 " + std::string(60000, '[') + std::string(60000, ']');
    BinaryRun b;
    std::vector<std::string> all(std::begin(lines), std::end(lines));
    all.push_back(deep);
    for (const std::string& line : all) {
        std::string script = b.write("bad.txt", std::string("# fine\n0 down Z\n") + line + "\n");
        RunResult r = b.run({"--headless", "--frames", "1", "--input", script});
        EXPECT_NE(r.status, 0) << line;
        // The colon and space after the 3 keep a longer number such as 30 from matching.
        EXPECT_NE(r.err.find(script + ":3: "), std::string::npos) << line << "\ngot: " << r.err;
    }
}

}  // namespace
