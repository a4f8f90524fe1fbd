/*
 * Decides where a screenshot goes and what it is called. The folder comes from a line-by-line scan
 * of the desktop's user-dirs.dirs file, and the caller's data folder steps in when that scan
 * yields nothing or names a directory that is not there. The name joins local time and the frame
 * number, and nothing is kept between calls.
 */
#include "backend/sdl/screenshot_folder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace backend {
namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path; anything else
// (relative, other variables) is not used.
std::filesystem::path picturesFolder() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path dirsFile;
    if (config && *config == '/')
        dirsFile = std::filesystem::path(config) / "user-dirs.dirs";
    else if (home && *home == '/')
        dirsFile = std::filesystem::path(home) / ".config/user-dirs.dirs";
    else
        return {};
    std::ifstream in(dirsFile);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The slash is cut along with $HOME, because joining a path that starts with a slash would
        // throw the home part away.
        if (value.starts_with("$HOME/") && home && *home == '/')
            return std::filesystem::path(home) / value.substr(6);
        if (value.starts_with("/")) return value;
    }
    return {};
}

}  // namespace

std::filesystem::path screenshotFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::path pictures = picturesFolder();
    // With an error code, a lookup that fails counts as no directory instead of throwing.
    std::error_code ec;
    if (!pictures.empty() && std::filesystem::is_directory(pictures, ec)) return pictures;
    return dataFolder;
}

std::string screenshotName(std::uint64_t frame) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("bossbrawl-") + stamp + "-frame" + std::to_string(frame) + ".png";
}

}  // namespace backend
