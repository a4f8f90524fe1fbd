#include "engine/core/application.h"

#include "engine/core/log.h"

namespace engine {

bool Application::isSafeUrl(std::string_view url) {
    auto startsWith = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
    std::string_view rest;
    if (startsWith("https://")) {
        rest = url.substr(8);
    } else if (startsWith("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.size() > 2048) return false;
    for (unsigned char ch : url) {
        if (ch <= 0x20 || ch == 0x7f || ch == '"' || ch == '\'' || ch == '`' || ch == '\\')
            return false;
    }
    return true;
}

bool Application::openUrl(std::string_view url) {
    if (!isSafeUrl(url)) {
        Log::error("refused to open address '" + std::string(url) +
                   "': only plain http and https addresses are opened");
        return false;
    }
    opened_.emplace_back(url);
    if (opener_) opener_(opened_.back());
    return true;
}

}  // namespace engine
