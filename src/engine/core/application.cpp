#include "engine/core/application.h"

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Dot-separated labels of letters, digits and inner hyphens (a name or an
// IPv4 address); at most 253 characters, 63 a label.
bool isHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        std::string_view label =
            host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!isAlnum(c) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool isPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Path, query and fragment: letters, digits, "-._~/?#=:@!*+," and %XX
// escapes. Nothing a shell or a command line gives meaning to (; $ | & < >
// ` ' " \ ( ) spaces), and no raw non-ASCII (bidirectional overrides hide
// what an address says): such characters must be %-escaped.
bool isPathQueryFragment(std::string_view rest) {
    bool fragment = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2])) return false;
            i += 2;
            continue;
        }
        if (c == '#') {
            if (fragment) return false;
            fragment = true;
            continue;
        }
        if (isAlnum(c)) continue;
        if (std::string_view("-._~/?=:@!*+,").find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

bool Application::isSafeUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    // Authority up to the first '/', '?' or '#': host and an optional port, no user part.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    std::string_view host = authority;
    if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        if (!isPort(authority.substr(colon + 1))) return false;
        host = authority.substr(0, colon);
    }
    return isHost(host) && isPathQueryFragment(tail);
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
