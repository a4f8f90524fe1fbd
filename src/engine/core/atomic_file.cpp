#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Temporaries of one process told apart, whichever writer made them.
std::atomic<unsigned> temporaryCount{0};

}  // namespace

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicFile::fail(const char* step, int err) {
    if (!why_.empty()) return;
    why_ = std::strerror(err);
    if (*step) why_ = std::string(step) + ": " + why_;
}

std::string AtomicFile::error() const {
    return why_.empty() ? std::string() : "cannot write " + file_.string() + " (" + why_ + ")";
}

bool AtomicFile::open(const std::filesystem::path& file, std::string& error) {
    discard();
    why_.clear();
    file_ = target_ = file;
    if (file.empty()) {
        why_ = "no file name";
        error = "cannot write an output with no file name";
        return false;
    }
    struct stat st {};
    // Through a link to the file it names, so the link stays a link.
    if (::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(file.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        std::error_code ec;
        if (auto real = std::filesystem::canonical(file, ec); !ec) target_ = real;
    }
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        why_ = "it is a folder";
        error = this->error();
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: nothing to rename over, so straight to it.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) fail("", errno);
        error = this->error();
        return fd_ >= 0;
    }
    const std::string prefix = target_.filename().string() + ".tmp-" + std::to_string(::getpid());
    for (unsigned tries = 0; fd_ < 0 && tries < 1000; ++tries) {
        temporary_ = target_.parent_path() / (prefix + "-" + std::to_string(temporaryCount++));
        // Created, never opened through a link planted at the name.
        fd_ =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        fail("", errno);
        temporary_.clear();
        error = this->error();
        return false;
    }
    if (exists) ::fchmod(fd_, st.st_mode & 07777);
    return true;
}

bool AtomicFile::write(std::string_view bytes) {
    if (failed() || fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("", errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::commit(std::string& error) {
    if (fd_ < 0 && !failed()) why_ = "not open";
    // A full disk may only show when the bytes reach it.
    if (!failed() && !temporary_.empty() && ::fsync(fd_) != 0) fail("", errno);
    if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) fail("", errno);
    fd_ = -1;
    if (!failed() && !temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            fail("cannot replace it", errno);
        } else {
            temporary_.clear();
            // The rename itself on disk too (best effort: some folders refuse).
            const auto dir = target_.parent_path();
            if (int dfd =
                    ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                dfd >= 0) {
                ::fsync(dfd);
                ::close(dfd);
            }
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
    out.write(bytes);
    return out.commit(error);
}

}  // namespace engine
