/*
 * Builds a shell command for the game, runs it in a folder that belongs to the current test, and
 * hands back the exit status with both output streams. Output goes through files in that folder,
 * so each run replaces the output of the one before.
 */
#include "run_binary.h"

#include "support/game_command.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote
// and opens them again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

BinaryRun::BinaryRun() {
    // This is null outside a running test, so a BinaryRun must be created inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = scratchFolder("bossbrawl_cli") /
           (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

std::string BinaryRun::write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
}

// A file that cannot be opened reads as an empty string.
std::string BinaryRun::read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult BinaryRun::run(const std::vector<std::string>& args, const std::string& shell) const {
    const auto content = std::filesystem::path(BOSSBRAWL_TEST_DATA);
    std::string command = "cd " + quote(dir_.string()) + " && " + shell + quote(gameProgram()) +
                          " --content " + quote(content.string()) + " --data-dir " +
                          quote((dir_ / "data").string());
    for (const auto& a : args) command += " " + quote(a);
    command += " > stdout.txt 2> stderr.txt";
    RunResult r;
    int raw = std::system(command.c_str());
    // Stays at -1 if the shell did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read("stdout.txt");
    r.err = read("stderr.txt");
    return r;
}
