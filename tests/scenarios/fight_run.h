#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One headless run of the game binary on the real content, in a fresh folder
// named after the running test, with its own settings folder.
struct FightRun {
    int status = -1;
    std::string out;
    std::string err;
    nlohmann::json dump;        // the world at the end of the run
    std::filesystem::path dir;  // where it ran (its other dumps are there)

    // "[1932] scene: LOADING" -> {"LOADING", 1932}, in order.
    struct SceneChange {
        std::string scene;
        std::uint64_t frame;
    };
    std::vector<SceneChange> scenes() const;
    // stdout lines that report an error.
    std::vector<std::string> errors() const;

    // A described field of the end dump: dump["objects"][path]["components"][type][field].
    const nlohmann::json& field(const std::string& path, const std::string& type,
                                const std::string& field) const;
    bool active(const std::string& path) const;
    // The dump asked for with --dump-at FRAME; discarded when there is none.
    nlohmann::json dumpAt(std::uint64_t frame) const;
};

// Runs `bossbrawl --headless --dump end.json ARGS...`; an input script named
// by `script` is taken from the scenario data folder. `binary` is the game
// under test (gameProgram()) unless a test names another copy (an installed
// one, or the built binary itself).
FightRun runFight(const std::vector<std::string>& args, const std::string& script = "",
                  const std::string& binary = "");

// Runs `bossbrawl --headless ARGS...` with the test's settings folder and
// nothing more (no dump, no script): for runs that take no dump.
FightRun runHeadless(const std::vector<std::string>& args);

// The scenes the run went through, in order.
std::vector<std::string> sceneNames(const FightRun& run);
// Lines for a failure message, each on a line of its own.
std::string joined(const std::vector<std::string>& lines);

// The scene each full-screen ad was shown over, one entry per showing.
std::vector<std::string> interstitialShowings(const FightRun& run);

// A text as one word for the shell.
std::string quote(const std::string& s);

// Empties the running test's settings folder (it is kept between runs of one test).
void clearRunData();
// The settings folder runFight gives the running test.
std::filesystem::path runDataDir();

// Writes a test-local input script and returns its path.
std::string writeScript(const std::string& name, const std::string& text);
