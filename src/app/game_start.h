#pragma once

#include <filesystem>
#include <string>

#include "app/command_line.h"

namespace engine {
class World;
}

// --data-dir, or the settings' default folder.
std::filesystem::path dataDirectory(const CommandLine& options);

// Makes a world ready to run from the command line, whichever backend runs
// it: every type described, persistent settings in --data-dir (a replay and bulk
// fights get a private copy that saves nothing), the seed, the project and its start
// scene loaded, the --set overrides applied (after the scene loads, before
// its first frame). False with `error` set (the content's own errors
// included) when something does not load or fit.
bool startGame(engine::World& world, const CommandLine& options, std::string& error);
