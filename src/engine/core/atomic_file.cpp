/*
 * Writes a file through a temporary in the same folder and renames it over the target once its
 * bytes are on disk. Thin wrappers give Windows and POSIX one set of calls that report failure
 * through errno, and the class is built on those alone. The order is open, any number of writes,
 * then commit; the first failure is kept in why_, turns later writes into no-ops and makes commit
 * clean up. A non-empty temporary_ means there is a file to rename or remove, and an fd_ of -1
 * means nothing is open.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Temporaries of one process told apart, whichever writer made them.
std::atomic<unsigned> temporaryCount{0};

// The few file calls the two systems spell differently.
#ifdef _WIN32
int openNew(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int openExisting(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_BINARY);
}
long writeSome(int fd, const char* data, std::size_t n) {
    return ::_write(fd, data, static_cast<unsigned>(n));
}
int syncToDisk(int fd) {
    return ::_commit(fd);
}
int closeFile(int fd) {
    return ::_close(fd);
}
void removeFile(const fs::path& p) {
    ::_wunlink(p.c_str());
}
bool replaceWith(const fs::path& from, const fs::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // MoveFileExW reports through GetLastError and leaves errno alone, but commit() reads errno,
    // so it gets a fixed value here.
    errno = EACCES;
    return false;
}
int processId() {
    return ::_getpid();
}
void keepPermissions(int, fs::perms) {}
void syncFolder(const fs::path&) {}
#else
int openNew(const fs::path& p) {
    // Created, never opened through a link planted at the name.
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
int openExisting(const fs::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}
long writeSome(int fd, const char* data, std::size_t n) {
    return ::write(fd, data, n);
}
int syncToDisk(int fd) {
    return ::fsync(fd);
}
int closeFile(int fd) {
    return ::close(fd);
}
void removeFile(const fs::path& p) {
    ::unlink(p.c_str());
}
bool replaceWith(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
int processId() {
    return ::getpid();
}
void keepPermissions(int fd, fs::perms perms) {
    ::fchmod(fd, static_cast<mode_t>(perms & fs::perms::mask));
}
// The rename itself on disk too (best effort: some folders refuse).
void syncFolder(const fs::path& dir) {
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
#endif

}  // namespace

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() {
    // The close comes first because Windows does not delete a file that is still open here.
    if (fd_ >= 0) closeFile(fd_);
    fd_ = -1;
    if (!temporary_.empty()) removeFile(temporary_);
    temporary_.clear();
}

void AtomicFile::fail(const char* step, int err) {
    // Keeps the first failure, since a later one, such as a close failing after a full disk, would
    // hide the cause. An empty step leaves the system's text alone; otherwise it goes in front, as
    // in "cannot replace it: Permission denied".
    if (!why_.empty()) return;
    why_ = std::strerror(err);
    if (*step) why_ = std::string(step) + ": " + why_;
}

std::string AtomicFile::error() const {
    return why_.empty() ? std::string() : "cannot write " + file_.string() + " (" + why_ + ")";
}

bool AtomicFile::open(const std::filesystem::path& file, std::string& error) {
    // An object opened a second time drops its uncommitted temporary and its old failure first.
    discard();
    why_.clear();
    file_ = target_ = file;
    if (file.empty()) {
        why_ = "no file name";
        error = "cannot write an output with no file name";
        return false;
    }
    std::error_code ec;
    // Through a link to the file it names, so the link stays a link.
    if (fs::is_symlink(fs::symlink_status(file, ec)) && fs::is_regular_file(file, ec))
        if (auto real = fs::canonical(file, ec); !ec) target_ = real;
    const fs::file_status st = fs::status(target_, ec);
    const bool exists = !ec && fs::exists(st);
    if (exists && fs::is_directory(st)) {
        why_ = "it is a folder";
        error = this->error();
        return false;
    }
    if (exists && !fs::is_regular_file(st)) {
        // A device or a pipe: nothing to rename over, so straight to it.
        fd_ = openExisting(target_);
        if (fd_ < 0) fail("", errno);
        error = this->error();
        return fd_ >= 0;
    }
    // Process 42 writing "save.json" starts with "save.json.tmp-42-0". The temporary shares the
    // target's folder because a rename cannot cross file systems.
    const std::string prefix = target_.filename().string() + ".tmp-" + std::to_string(processId());
    for (unsigned tries = 0; fd_ < 0 && tries < 1000; ++tries) {
        temporary_ = target_.parent_path() / (prefix + "-" + std::to_string(temporaryCount++));
        fd_ = openNew(temporary_);
        // Only a name already taken is worth another number; a missing folder or a refused
        // permission would fail the same way on each try.
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        fail("", errno);
        // Nothing was created under this name, so it is forgotten; discard() would otherwise
        // remove a file that belongs to someone else.
        temporary_.clear();
        error = this->error();
        return false;
    }
    if (exists) keepPermissions(fd_, st.permissions());
    return true;
}

bool AtomicFile::write(std::string_view bytes) {
    if (failed() || fd_ < 0) return false;
    while (!bytes.empty()) {
        // The system may take only part of the bytes: with 10 left and 4 taken, the next turn
        // offers the last 6.
        const long n = writeSome(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before any byte was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            fail("", errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::commit(std::string& error) {
    // Also the result of a second commit, as the first one leaves fd_ at -1.
    if (fd_ < 0 && !failed()) why_ = "not open";
    // A full disk may only show when the bytes reach it.
    if (!failed() && !temporary_.empty() && syncToDisk(fd_) != 0) fail("", errno);
    // Closes even after an earlier failure, and before the rename. EINTR is not counted as a
    // failure and the close is not repeated, because on Linux the descriptor is already released
    // by then.
    if (fd_ >= 0 && closeFile(fd_) != 0 && errno != EINTR) fail("", errno);
    // Keeps discard() from closing the same number twice, when it may already stand for another
    // file.
    fd_ = -1;
    if (!failed() && !temporary_.empty()) {
        if (!replaceWith(temporary_, target_)) {
            fail("cannot replace it", errno);
        } else {
            // The temporary now bears the target's name, so its old name is dropped and the
            // destructor has nothing to remove.
            temporary_.clear();
            syncFolder(target_.parent_path());
        }
    }
    if (failed()) {
        discard();
        error = this->error();
        return false;
    }
    return true;
}

bool AtomicFile::writeWhole(const std::filesystem::path& file, std::string_view bytes,
                            std::string& error) {
    AtomicFile out;
    if (!out.open(file, error)) return false;
    // The result can be ignored: a failed write stays in why_, and commit() reports it and returns
    // false.
    out.write(bytes);
    return out.commit(error);
}

}  // namespace engine
