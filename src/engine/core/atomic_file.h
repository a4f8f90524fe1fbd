#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a file whole or not at all: the bytes go to a temporary beside it
// ("NAME.tmp-PID-N"), every write, the flush to disk and the close are
// checked, and only then is the temporary renamed over the name. A failed
// write (a full disk, a quota, a lost device) leaves the old file, or none,
// under the name, never part of a new one.
//
//   std::string error;
//   if (!AtomicFile::writeWhole("dump.json", text, error)) report(error);
//   // error: "cannot write dump.json (No space left on device)"
//
// A file written as the game goes (a recording) is opened, written piece by
// piece and committed at the end; destroyed uncommitted, it is discarded:
//
//   AtomicFile out;
//   if (!out.open("fight.rec", error)) return fail(error);
//   out.write(line);  // per frame; after a failure later writes do nothing
//   if (!out.commit(error)) return fail(error);
//
// A name that is a device or a pipe (/dev/null, /dev/stdout, a FIFO) cannot
// be renamed over: it is written straight to, every write and the close
// still checked. A symbolic link to a file is written through to the file.
// The new file keeps an old file's permissions; a new name gets the usual
// ones (0666 less the umask).
class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // False with `error` set when the file cannot be made (no such folder,
    // a folder at the name, no permission).
    bool open(const std::filesystem::path& file, std::string& error);
    // False once a write has failed (the first failure is kept for commit()).
    bool write(std::string_view bytes);
    bool failed() const { return !why_.empty(); }
    // The first failure so far, as commit() would say it; empty while none.
    std::string error() const;
    // Flushes, closes and renames into place; false with `error` set (and
    // the temporary removed) when any step or any earlier write failed.
    bool commit(std::string& error);

    static bool writeWhole(const std::filesystem::path& file, std::string_view bytes,
                           std::string& error);

private:
    void fail(const char* step, int err);
    void discard();

    std::filesystem::path file_;  // the name asked for, for messages
    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when written straight to
    int fd_ = -1;
    std::string why_;
};

}  // namespace engine
