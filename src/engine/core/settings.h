#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Integer values by key, kept across runs in one JSON file.
//
// A save writes only the keys this copy changed since its last save, over the
// file as it is on disk then (read, merge, a temporary file of its own, fsync,
// rename), under an advisory lock on "settings.json.lock": two running copies
// keep each other's progress, and neither a crash nor a second copy leaves a
// half-written file. Temporaries left by an interrupted write are removed at
// the next start.
//
// A file that is not JSON (or too large to be ours) is set aside as
// "settings.json.corrupt-TIME" (never over an earlier one) with a warning and
// the defaults are used. A file that cannot be read (no permission, a folder
// in its place) is left as it is: the defaults are used in memory and this run
// saves nothing over it. In a good file, a number that is not whole is left
// out and one beyond int's range kept at its nearer end (3.0 and 1e3 are
// whole), each with one logged line, and the file written back so; every
// other value is kept. A failed write is logged and the values stay in memory,
// to be written by the next save.
class Settings {
public:
    // No file: values live in memory only.
    Settings() = default;
    explicit Settings(std::filesystem::path file);

    // The values of `file` as they are now, for a run that must leave the
    // player's settings alone (a replay): its changes stay in memory, and the
    // file and its folder are never written, mended or set aside.
    static Settings privateCopy(const std::filesystem::path& file);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    const std::map<std::string, int, std::less<>>& values() const { return values_; }
    // A few keys hold a text instead ("language": "de"); any other key's text
    // in the file is a wrong type, as before.
    static bool isTextKey(std::string_view key);
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const;
    void setText(std::string_view key, std::string_view value);
    const std::filesystem::path& file() const { return file_; }
    // Whether the last write reached the disk (false too while this run may
    // not save over a file it could not read).
    bool lastWriteOk() const { return lastWriteOk_; }

    // The application's folder (its name given by the app) under
    // $XDG_DATA_HOME, or ~/.local/share, or ./.NAME without a home.
    static std::filesystem::path defaultDirectory(std::string_view appFolder);
    static constexpr const char* kFileName = "settings.json";

private:
    Settings(std::filesystem::path file, bool saves);
    void load();
    void save();
    // Whether a file that was not read is too large to be ours (set aside),
    // rather than unreadable (left alone).
    bool tooLarge() const;
    // Writes `text` through a temporary of its own and renames it over the file.
    bool replaceFile(const std::string& text);
    void removeLeftovers();
    // Logs why the file is not used and what happens instead; moves it aside
    // when this copy saves.
    void setAside(const std::string& why, const std::string& instead);
    // The set-aside name, empty when the file could not be moved.
    std::string setAsideCorrupt();
    // "settings.json.tmp-": followed by the writer's process id and a count.
    std::string temporaryPrefix() const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    // Keys set (a value) or deleted (none) since the last write reached the disk.
    std::map<std::string, std::optional<int>, std::less<>> changed_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::string, std::less<>> changedTexts_;
    // False for a private copy and for a file this run could not read.
    bool saves_ = true;
    bool lastWriteOk_ = true;
    unsigned writeCount_ = 0;
};

}  // namespace engine
