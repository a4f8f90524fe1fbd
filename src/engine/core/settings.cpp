#include "engine/core/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::uintmax_t kMaxFileSize = 1 << 20;

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

std::filesystem::path Settings::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "bossbrawl";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/bossbrawl";
    return std::filesystem::current_path() / ".bossbrawl";
}

int Settings::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Settings::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && lastWriteOk_) return;
    values_[std::string(key)] = value;
    save();
}

void Settings::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void Settings::load() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;

    auto setAside = [&](const std::string& why) {
        auto aside = file_;
        aside += ".corrupt";
        std::filesystem::rename(file_, aside, ec);
        Log::error("settings file " + file_.string() + " " + why + "; using defaults" +
                   (ec ? std::string() : " (kept as " + aside.string() + ")"));
        values_.clear();
    };

    auto size = std::filesystem::file_size(file_, ec);
    if (ec || size > kMaxFileSize) {
        setAside(ec ? "cannot be read" : "is too large");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in.good() && !in.eof()) {
        setAside("cannot be read");
        return;
    }
    try {
        auto doc = nlohmann::json::parse(buffer.str());
        if (!doc.is_object()) {
            setAside("is not a JSON object");
            return;
        }
        for (auto& [key, value] : doc.items()) {
            if (!value.is_number_integer() ||
                value.get<long long>() < std::numeric_limits<int>::min() ||
                value.get<long long>() > std::numeric_limits<int>::max()) {
                setAside("has a non-integer value at '" + key + "'");
                return;
            }
            values_[key] = value.get<int>();
        }
    } catch (const nlohmann::json::exception& e) {
        setAside(std::string("is corrupt (") + e.what() + ")");
    }
}

void Settings::save() {
    if (file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    auto dir = file_.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    auto tmp = file_;
    tmp += ".tmp";

    auto fail = [&](const char* what) {
        Log::error("could not save settings to " + file_.string() + ": " + what + " (" +
                   std::strerror(errno) + ")");
        lastWriteOk_ = false;
    };

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create the temporary file");
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("cannot write the temporary file");
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace the settings file");
    }
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    lastWriteOk_ = true;
}

}  // namespace engine
