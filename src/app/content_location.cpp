#include "app/content_location.h"

#include <system_error>

namespace {

// The running binary's folder; empty when the system does not say.
std::filesystem::path binaryFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path findContent(const std::string& contentOption) {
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
