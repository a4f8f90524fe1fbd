#include "engine/core/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>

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

// A number of the file as an int: none when it is not a whole number (3.0
// and 1e3 are); `beyond` when it is kept at the nearer end of int's range.
std::optional<int> wholeNumber(const nlohmann::json& value, bool& beyond) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    beyond = false;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        beyond = u > static_cast<std::uint64_t>(hi);
        return beyond ? hi : static_cast<int>(u);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        beyond = v < lo || v > hi;
        return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
    }
    if (!value.is_number_float()) return std::nullopt;
    const double d = value.get<double>();
    if (std::isnan(d)) return std::nullopt;
    beyond = d < lo || d > hi;
    if (beyond) return d < lo ? lo : hi;
    if (d != std::trunc(d)) return std::nullopt;
    return static_cast<int>(d);
}

// An advisory lock on a file of its own, held while this lives. Other
// running copies wait for it; a file system without locks (some network
// mounts) still gets whole files from the rename.
class FileLock {
public:
    explicit FileLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)) {
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool opened() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

Settings::Settings(std::filesystem::path file) : Settings(std::move(file), true) {}

Settings::Settings(std::filesystem::path file, bool saves) : file_(std::move(file)), saves_(saves) {
    if (saves_) removeLeftovers();
    load();
}

Settings Settings::privateCopy(const std::filesystem::path& file) {
    return Settings(file, false);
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
    if (it != values_.end() && it->second == value) {
        // Unchanged; only an earlier failed write is tried again.
        if (changed_.empty()) return;
    } else {
        values_[std::string(key)] = value;
        changed_[std::string(key)] = value;
    }
    save();
}

bool Settings::isTextKey(std::string_view key) {
    return key == "language";
}

std::string Settings::getText(std::string_view key, std::string_view defaultValue) const {
    auto it = texts_.find(key);
    return std::string(it == texts_.end() ? defaultValue : std::string_view(it->second));
}

void Settings::setText(std::string_view key, std::string_view value) {
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second == value) {
        if (changed_.empty() && changedTexts_.empty()) return;
    } else {
        texts_[std::string(key)] = std::string(value);
        changedTexts_[std::string(key)] = std::string(value);
    }
    save();
}

void Settings::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed_[std::string(key)] = std::nullopt;
    save();
}

bool Settings::tooLarge() const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) return false;
    const auto size = std::filesystem::file_size(file_, ec);
    return !ec && size > kMaxFileSize;
}

void Settings::setAside(const std::string& why, const std::string& instead) {
    const std::string aside = saves_ ? setAsideCorrupt() : std::string();
    Log::error("settings file " + file_.string() + " " + why + "; " + instead +
               (aside.empty() ? std::string() : " (kept as " + aside + ")"));
}

void Settings::load() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, ec)))
        return;

    std::string text, why;
    if (!readTextFile(file_, kMaxFileSize, text, why)) {
        if (!std::filesystem::exists(file_, ec)) return;  // gone since, or a link to nothing
        if (tooLarge()) return setAside(why, "using defaults");
        // Unreadable is not corrupt: the player's progress may be in it, so
        // it is neither moved nor written over.
        Log::error("settings file " + file_.string() + " " + why + "; using defaults" +
                   (saves_ ? ", and this run saves no setting over it" : ""));
        if (saves_) lastWriteOk_ = false;
        saves_ = false;
        return;
    }
    if (jsonNestsDeeperThan(text, kMaxJsonDepth)) return setAside(jsonTooDeep(), "using defaults");
    try {
        auto doc = nlohmann::json::parse(text);
        if (!doc.is_object()) return setAside("is not a JSON object", "using defaults");
        // One bad value costs that value alone: the rest of the file is kept,
        // and written back without it so the next start reads it clean.
        for (auto& [key, value] : doc.items()) {
            if (value.is_string() && isTextKey(key)) {
                texts_[key] = value.get<std::string>();
                continue;
            }
            bool beyond = false;
            const std::optional<int> whole = wholeNumber(value, beyond);
            if (!whole) {
                Log::error("settings file " + file_.string() + ": '" + key + "' is " +
                           (value.is_number() ? value.dump() : std::string(value.type_name())) +
                           ", not a whole number; left out (its default applies)");
                changed_[key] = std::nullopt;
                continue;
            }
            values_[key] = *whole;
            if (beyond) {
                Log::error("settings file " + file_.string() + ": '" + key + "' is " +
                           value.dump() + ", beyond a whole number's range; kept as " +
                           std::to_string(*whole));
                changed_[key] = *whole;
            }
        }
        if (!changed_.empty()) save();
    } catch (const nlohmann::json::exception& e) {
        setAside(std::string("is corrupt (") + e.what() + ")", "using defaults");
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
    if (file_.empty() || !saves_) return;
    std::error_code ec;
    const auto dir = file_.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);

    // From reading the file to the rename, one running copy at a time: a
    // copy merging between another's read and rename would lose its keys.
    const std::string lockName = file_.string() + ".lock";
    FileLock lock(lockName);
    if (!lock.opened()) {
        Log::error("could not save settings to " + file_.string() + ": cannot open the lock file " +
                   lockName + " (" + std::strerror(errno) + ")");
        lastWriteOk_ = false;
        return;
    }

    // Only this copy's changes go over what is on disk now: another copy's
    // progress since this one started is kept.
    nlohmann::json doc = nlohmann::json::object();
    const auto ownValues = [&] {
        for (const auto& [key, value] : values_) doc[key] = value;
        for (const auto& [key, value] : texts_) doc[key] = value;
    };
    std::string text, why;
    if (readTextFile(file_, kMaxFileSize, text, why)) {
        // Too deep to be ours, and too deep to write back.
        if (!jsonNestsDeeperThan(text, kMaxJsonDepth))
            doc = nlohmann::json::parse(text, nullptr, false);
        else
            doc = nullptr;
        if (!doc.is_object()) {
            setAside("is corrupt", "this run's settings are saved in its place");
            doc = nlohmann::json::object();
            ownValues();
        }
    } else if (std::filesystem::exists(file_, ec)) {
        if (!tooLarge()) {
            Log::error("could not save settings to " + file_.string() + ": the file on disk " +
                       why + ", and writing over it would lose it");
            lastWriteOk_ = false;
            return;
        }
        setAside(why, "this run's settings are saved in its place");
        ownValues();
    }
    for (const auto& [key, value] : changed_) {
        if (value)
            doc[key] = *value;
        else
            doc.erase(key);
    }
    for (const auto& [key, value] : changedTexts_) doc[key] = value;
    if (!replaceFile(doc.dump(2) + "\n")) return;
    changed_.clear();
    changedTexts_.clear();
    lastWriteOk_ = true;
}

bool Settings::replaceFile(const std::string& text) {
    auto fail = [&](const char* what) {
        Log::error("could not save settings to " + file_.string() + ": " + what + " (" +
                   std::strerror(errno) + ")");
        lastWriteOk_ = false;
        return false;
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
    const auto dir = file_.parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
