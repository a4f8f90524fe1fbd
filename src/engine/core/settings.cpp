#include "engine/core/settings.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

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

// The few file steps whose calls differ on Windows: wide names, no flock,
// no hard-link trick, a rename that must be told to replace.
#ifdef _WIN32
int openFile(const std::filesystem::path& path, int flags) {
    return ::_wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int openLockFile(const std::filesystem::path& path) {
    return openFile(path, _O_RDWR | _O_CREAT);
}
void lockWhole(int fd) {
    OVERLAPPED at{};
    ::LockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK, 0,
                 MAXDWORD, MAXDWORD, &at);
}
int createNew(const std::filesystem::path& path) {
    return openFile(path, _O_WRONLY | _O_CREAT | _O_EXCL);
}
bool syncFile(int fd) {
    return ::_commit(fd) == 0;
}
void syncFolder(const std::filesystem::path&) {}  // the replace below writes through
bool replaceWith(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = EACCES;
    return false;
}
// Moves `from` to `to` only where nothing is; errno EEXIST when something is.
bool moveWhereFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD why = ::GetLastError();
    errno = why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return false;
}
bool processGone(long pid) {
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool gone = ::GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
    ::CloseHandle(h);
    return gone;
}
void utcTime(std::time_t now, std::tm& utc) {
    ::gmtime_s(&utc, &now);
}
#else
int openLockFile(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
}
void lockWhole(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}
int createNew(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}
bool syncFile(int fd) {
    return ::fsync(fd) == 0;
}
void syncFolder(const std::filesystem::path& dir) {
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
bool replaceWith(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
bool moveWhereFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    // link() fails rather than replace; rename() alone would overwrite.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links here (some file systems): rename where nothing is.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}
bool processGone(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
void utcTime(std::time_t now, std::tm& utc) {
    gmtime_r(&now, &utc);
}
#endif

// write() may take fewer bytes than asked, so the loop goes on from where it stopped: if 4096 of
// 10000 bytes are taken, the next call asks for the remaining 5904.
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
    explicit FileLock(const std::filesystem::path& path) : fd_(openLockFile(path)) {
        if (fd_ >= 0) lockWhole(fd_);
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

// A relative XDG_DATA_HOME is ignored and an empty HOME counts as unset. With HOME=/home/u and the
// folder "game" the result is /home/u/.local/share/game.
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
    utcTime(now, utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file_.string() + ".corrupt-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (moveWhereFree(file_, aside)) return aside;
        if (errno != EEXIST) break;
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
            leftover = pid <= 0 || pid == ::getpid() || processGone(pid);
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
    FileLock lock(std::filesystem::path(file_) += ".lock");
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
        fd = createNew(tmp);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create the temporary file");
    bool ok = writeAll(fd, text) && syncFile(fd);
    ok = (::close(fd) == 0) && ok;
    std::error_code ec;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot write the temporary file");
    }
    if (!replaceWith(tmp, file_)) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot replace the settings file");
    }
    syncFolder(file_.parent_path());
    return true;
}

}  // namespace engine
