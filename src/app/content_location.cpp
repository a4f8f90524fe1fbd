/*
 * Finds the content folder by taking the explicit option, then a folder relative to the running
 * binary, then a path fixed at build time, and derives the locale folder from the result. A failed
 * lookup moves on to the next choice or gives an empty path.
 */
#include "app/content_location.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The running binary's folder; empty when the system does not say.
std::filesystem::path binaryFolder() {
#ifdef _WIN32
    wchar_t exe[MAX_PATH * 4];
    const DWORD n = ::GetModuleFileNameW(nullptr, exe, sizeof exe / sizeof exe[0]);
    // A path that does not fit makes the call return the full buffer size, so that counts as a
    // failure too.
    if (n == 0 || n == sizeof exe / sizeof exe[0]) return {};
    return std::filesystem::path(exe, exe + n).parent_path();
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#endif
}

}  // namespace

std::filesystem::path findContent(const std::string& contentOption) {
    // Returned unchecked; a wrong folder shows up when startGame opens the project.
    if (!contentOption.empty()) return contentOption;
#ifdef BOSSBRAWL_INSTALLED_CONTENT
    if (auto bin = binaryFolder(); !bin.empty()) {
        auto installed = (bin / BOSSBRAWL_INSTALLED_CONTENT).lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_regular_file(installed / "project.json", ec)) return installed;
    }
#endif
    return BOSSBRAWL_SOURCE_CONTENT;
}

std::filesystem::path findInstalledLocale(const std::filesystem::path& content) {
    const auto locale = (content / ".." / "locale").lexically_normal();
    std::error_code ec;
    return std::filesystem::is_regular_file(locale / "LINGUAS", ec) ? locale
                                                                    : std::filesystem::path();
}
