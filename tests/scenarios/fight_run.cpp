/*
 * Runs the game as a child process through the shell and turns what it leaves behind into a
 * FightRun. A test may first write a script or settings into its own folder; the run then starts
 * there, and its stdout, stderr and, for runFight, end dump are read back from files. The parsing
 * functions work on these results without running the game again. Runs of one test share the
 * folder, so a later run overwrites the earlier one's output.
 */
#include "fight_run.h"

#include "support/game_command.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::filesystem::path testDir() {
    // current_test_info() is null outside a running test, so the folder helpers work only from
    // within one. Slashes of parameterised names become underscores: Cases/ReboundPunch gives
    // Cases_ReboundPunch, one folder instead of two.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test runs of several checkouts on one machine apart.
    return scratchFolder("bossbrawl_scenarios") / name;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<FightRun::SceneChange> FightRun::scenes() const {
    static const std::regex line(R"(^\[(\d+)\] scene: (.*)$)");
    std::vector<SceneChange> out;
    std::istringstream in(this->out);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) out.push_back({m[2], std::stoull(m[1])});
    }
    return out;
}

std::vector<std::string> FightRun::errors() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    for (std::string l; std::getline(in, l);)
        if (l.find("] error:") != std::string::npos) out.push_back(l);
    return out;
}

const nlohmann::json& FightRun::field(const std::string& path, const std::string& type,
                                      const std::string& name) const {
    // The null returned for anything absent is static because the caller gets a reference. Other
    // results point into dump and last only as long as this FightRun does.
    static const nlohmann::json missing;
    const auto& objects = dump["objects"];
    if (!objects.contains(path)) return missing;
    const auto& components = objects[path]["components"];
    if (!components.contains(type) || !components[type].contains(name)) return missing;
    return components[type][name];
}

bool FightRun::active(const std::string& path) const {
    const auto& objects = dump["objects"];
    return objects.contains(path) && objects[path].value("active", false);
}

nlohmann::json FightRun::dumpAt(std::uint64_t frame) const {
    return nlohmann::json::parse(readFile(dir / ("end." + std::to_string(frame) + ".json")),
                                 nullptr, false);
}

std::vector<std::string> interstitialShowings(const FightRun& run) {
    std::vector<std::string> over;
    std::string scene;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // 9 is the length of "] scene: ": in "[1932] scene: LOADING" it is found at 5 and the name
        // starts at 14.
        if (auto at = line.find("] scene: "); at != std::string::npos) scene = line.substr(at + 9);
        if (line.find("log: COMPLETE LEVEL: Showing interstitial ad.") != std::string::npos)
            over.push_back(scene);
    }
    return over;
}

std::string quote(const std::string& s) {
    std::string out = "'";
    // A single quote closes the word, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::filesystem::path runDataDir() {
    // The same folder that runIn passes as --data-dir; the two must stay alike for stored settings
    // to reach the game.
    return testDir() / "data";
}

void clearRunData() {
    std::filesystem::remove_all(runDataDir());
}

std::string writeScript(const std::string& name, const std::string& text) {
    const auto dir = testDir();
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
}

namespace {

// `binary --headless --data-dir DIR OPTIONS ARGS...` in the test's folder.
FightRun runIn(const std::filesystem::path& dir, const std::string& binary,
               const std::string& options, const std::vector<std::string>& args) {
    std::filesystem::create_directories(dir);
    std::string command = "cd " + quote(dir.string()) + " && " + quote(gameProgram(binary)) +
                          " --headless --data-dir " + quote((dir / "data").string()) + options;
    for (const auto& a : args) command += " " + quote(a);
    command += " > stdout.txt 2> stderr.txt";
    FightRun r;
    r.dir = dir;
    int raw = std::system(command.c_str());
    // system() gives a wait status, not an exit code: on Linux an exit with 3 arrives as 768 and
    // is unpacked to 3. A shell that did not exit normally gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(dir / "stdout.txt");
    r.err = readFile(dir / "stderr.txt");
    return r;
}

}  // namespace

FightRun runFight(const std::vector<std::string>& args, const std::string& script,
                  const std::string& binary) {
    const auto dir = testDir();
    // An end.json from an earlier run of this test would otherwise pass for this run's dump if the
    // game wrote none.
    std::filesystem::remove_all(dir / "end.json");
    std::string options = " --dump end.json";
    if (!script.empty())
        options += " --input " + quote(std::string(BOSSBRAWL_TEST_DATA) + "/" + script);
    FightRun r = runIn(dir, binary, options, args);
    const std::string dumpText = readFile(dir / "end.json");
    // No file leaves dump null; text that does not parse makes it discarded, with no exception
    // thrown.
    if (!dumpText.empty()) r.dump = nlohmann::json::parse(dumpText, nullptr, false);
    return r;
}

FightRun runHeadless(const std::vector<std::string>& args) {
    return runIn(testDir(), BOSSBRAWL_BINARY, "", args);
}

std::vector<std::string> sceneNames(const FightRun& run) {
    std::vector<std::string> names;
    for (const auto& s : run.scenes()) names.push_back(s.scene);
    return names;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    return all;
}
