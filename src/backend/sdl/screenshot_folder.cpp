#include "backend/sdl/screenshot_folder.h"

#include <ctime>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <glib.h>
#endif

namespace backend {
namespace {

#ifdef _WIN32
// The user's Pictures known folder; empty when the shell has none.
std::filesystem::path picturesFolder() {
    PWSTR pictures = nullptr;
    std::filesystem::path folder;
    if (::SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &pictures) == S_OK) folder = pictures;
    ::CoTaskMemFree(pictures);
    return folder;
}
void localTime(std::time_t now, std::tm& local) {
    ::localtime_s(&local, &now);
}
#elif defined(__EMSCRIPTEN__)
std::filesystem::path picturesFolder() { return {}; }  // a page has no folders of the player's
void localTime(std::time_t now, std::tm& local) {
    localtime_r(&now, &local);
}
#else

// The desktop's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs), as
// GLib reads it; empty when the user has none.
std::filesystem::path picturesFolder() {
    // Read again each time: the user may have moved it since the game began.
    g_reload_user_special_dirs_cache();
    const gchar* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    return pictures ? std::filesystem::path(pictures) : std::filesystem::path();
}
void localTime(std::time_t now, std::tm& local) {
    localtime_r(&now, &local);
}
#endif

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
    localTime(now, local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("bossbrawl-") + stamp + "-frame" + std::to_string(frame) + ".png";
}

}  // namespace backend
