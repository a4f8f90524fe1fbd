#pragma once

#include <cstdlib>
#include <string>

// The game the tests that run it start: `binary` when one is named (an
// installed copy, the built game itself), else the game under test: the
// built binary, or BOSSBRAWL_TEST_GAME when that is set. CI sets it to
// scripts/wine_game.sh to run the Windows build's bossbrawl.exe under Wine
// against the same tests.
inline std::string gameProgram(const std::string& binary = "") {
    if (!binary.empty()) return binary;
    const char* other = std::getenv("BOSSBRAWL_TEST_GAME");
    return other && *other ? std::string(other) : std::string(BOSSBRAWL_BINARY);
}
