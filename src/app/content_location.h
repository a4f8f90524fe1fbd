#pragma once

#include <filesystem>
#include <string>

// Where the game's content is: the --content folder when one is given, else
// the copy installed beside the binary (`<prefix>/share/bossbrawl/content`,
// found from the binary's own path so any install prefix works), else the
// source tree the build was made from.
std::filesystem::path findContent(const std::string& contentOption);

// The compiled catalogues installed beside the content (<data>/locale);
// empty when there are none there, and the build's own folder is used.
std::filesystem::path findInstalledLocale(const std::filesystem::path& content);
