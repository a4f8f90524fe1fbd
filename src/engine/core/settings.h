#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Integer values by key, kept across runs in one JSON file. Every write
// reaches the disk atomically (a temporary file of its own, fsync, rename),
// so neither a crash nor a second running copy leaves a half-written file:
// the last complete write wins. Temporaries left by an interrupted write are
// removed at the next start. An unreadable or corrupt file is set aside as
// "settings.json.corrupt-TIME" (never over an earlier one) with a warning and
// the defaults are used. In a good file, a value that is not a whole number is
// left out and one beyond int's range kept at its nearer end, each with one
// logged line, and the file written back so; every other value is kept. A failed write is logged
// and the values stay in memory.
class Settings {
public:
    // No file: values live in memory only.
    Settings() = default;
    explicit Settings(std::filesystem::path file);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    const std::map<std::string, int, std::less<>>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    // Whether the last write reached the disk.
    bool lastWriteOk() const { return lastWriteOk_; }

    // The application's folder (its name given by the app) under
    // $XDG_DATA_HOME, or ~/.local/share, or ./.NAME without a home.
    static std::filesystem::path defaultDirectory(std::string_view appFolder);
    static constexpr const char* kFileName = "settings.json";

private:
    void load();
    void save();
    void removeLeftovers();
    // The set-aside name, empty when the file could not be moved.
    std::string setAsideCorrupt();
    // "settings.json.tmp-": followed by the writer's process id and a count.
    std::string temporaryPrefix() const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool lastWriteOk_ = true;
    unsigned writeCount_ = 0;
};

}  // namespace engine
