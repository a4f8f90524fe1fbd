#include "engine/core/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/text_file.h"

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
    removeLeftovers();
    load();
}

std::filesystem::path Settings::defaultDirectory(std::string_view appFolder) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / appFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / appFolder;
    std::string hidden = ".";  // not "." + ...: trips GCC 12's -Wrestrict
    hidden += appFolder;
    return std::filesystem::current_path() / hidden;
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
    if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, ec)))
        return;

    auto setAside = [&](const std::string& why) {
        std::string aside = setAsideCorrupt();
        Log::error("settings file " + file_.string() + " " + why + "; using defaults" +
                   (aside.empty() ? std::string() : " (kept as " + aside + ")"));
        values_.clear();
    };

    std::string text, why;
    if (!readTextFile(file_, kMaxFileSize, text, why)) {
        setAside(why);
        return;
    }
    if (jsonNestsDeeperThan(text, kMaxJsonDepth)) {
        setAside(jsonTooDeep());
        return;
    }
    try {
        auto doc = nlohmann::json::parse(text);
        if (!doc.is_object()) {
            setAside("is not a JSON object");
            return;
        }
        // One bad value costs that value alone: the rest of the file is kept,
        // and written back without it so the next start reads it clean.
        bool mended = false;
        for (auto& [key, value] : doc.items()) {
            if (value.is_number_integer()) {
                // Beyond int: the nearer end of int.
                constexpr long long lo = std::numeric_limits<int>::min();
                constexpr long long hi = std::numeric_limits<int>::max();
                long long v = 0;
                bool beyond = false;
                if (value.is_number_unsigned()) {
                    const auto u = value.get<unsigned long long>();
                    beyond = u > static_cast<unsigned long long>(hi);
                    v = beyond ? hi : static_cast<long long>(u);
                } else {
                    v = value.get<long long>();
                    beyond = v < lo || v > hi;
                }
                values_[key] = static_cast<int>(std::clamp(v, lo, hi));
                if (beyond)
                    Log::error("settings file " + file_.string() + ": '" + key + "' is " +
                               value.dump() + ", beyond a whole number's range; kept as " +
                               std::to_string(values_[key]));
                mended = mended || beyond;
                continue;
            }
            Log::error("settings file " + file_.string() + ": '" + key + "' is " +
                       std::string(value.type_name()) +
                       ", not a whole number; left out (its default applies)");
            mended = true;
        }
        if (mended) save();
    } catch (const nlohmann::json::exception& e) {
        setAside(std::string("is corrupt (") + e.what() + ")");
    }
}

std::string Settings::setAsideCorrupt() {
    // A time in the name, and never over an earlier one: each corrupt file is
    // kept for the bug report.
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file_.string() + ".corrupt-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // link() fails rather than replace; rename() alone would overwrite.
        if (::link(file_.c_str(), aside.c_str()) == 0) {
            ::unlink(file_.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links here (some file systems): rename where nothing is.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        if (::rename(file_.c_str(), aside.c_str()) == 0) return aside;
        break;
    }
    return {};
}

std::string Settings::temporaryPrefix() const {
    return file_.filename().string() + ".tmp-";
}

void Settings::removeLeftovers() {
    if (file_.empty()) return;
    std::error_code ec;
    auto dir = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    const std::string prefix = temporaryPrefix();
    const std::string legacy = file_.filename().string() + ".tmp";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        bool leftover = name == legacy;
        if (name.starts_with(prefix)) {
            // "settings.json.tmp-PID-N": another running copy may be writing it.
            long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            leftover = pid <= 0 || pid == ::getpid() ||
                       (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        }
        // remove() takes a planted link itself away, never its target.
        if (leftover) std::filesystem::remove(entry.path(), ec);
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

    auto fail = [&](const char* what) {
        Log::error("could not save settings to " + file_.string() + ": " + what + " (" +
                   std::strerror(errno) + ")");
        lastWriteOk_ = false;
    };

    // Each write its own new file, created exclusively and never through a
    // link: two running copies cannot write into one temporary, and a link
    // planted at the name is refused rather than followed.
    std::filesystem::path tmp;
    int fd = -1;
    for (unsigned n = 0; fd < 0 && n < 1000; ++n) {
        tmp = file_.parent_path() / (temporaryPrefix() + std::to_string(::getpid()) + "-" +
                                     std::to_string(writeCount_++));
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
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
