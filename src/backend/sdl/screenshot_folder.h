#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace backend {

// Where F12 screenshots go: the user's pictures folder (XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs, or ~/.config/user-dirs.dirs; the Pictures
// known folder on Windows) when it names an existing folder, else
// `dataFolder` (the game's own data folder).
std::filesystem::path screenshotFolder(const std::filesystem::path& dataFolder);

// "bossbrawl-20261224-153000-frame240.png": the time keeps screenshots of
// earlier runs from being overwritten.
std::string screenshotName(std::uint64_t frame);

}  // namespace backend
