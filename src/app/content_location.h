#pragma once

#include <filesystem>
#include <string>

// Where the game's content is: the --content folder when one is given, else
// the copy installed beside the binary (`<prefix>/share/bossbrawl/content`,
// found from the binary's own path so any install prefix works), else the
// source tree the build was made from.
std::filesystem::path findContent(const std::string& contentOption);
