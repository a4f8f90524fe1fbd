#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs the built game binary in a fresh folder and keeps what it printed.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class BinaryRun {
public:
    // A fresh, empty working folder named after the running test.
    BinaryRun();
    const std::filesystem::path& dir() const { return dir_; }
    // Writes a file into the working folder; returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    // Runs the binary with --content (the test content) and --data-dir set;
    // `shell` runs first in the same shell ("ulimit -f 8;").
    RunResult run(const std::vector<std::string>& args, const std::string& shell = "") const;

private:
    std::filesystem::path dir_;
};
