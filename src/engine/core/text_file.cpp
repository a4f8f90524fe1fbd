/*
 * Reads a whole file into a string under a size limit, and words the reason when it can't. Small
 * per-platform wrappers open and stat the file, so the reading code is the same everywhere. The
 * reader opens first, then checks kind and size on the open descriptor, then reads until the end.
 * Its errors are phrases such as "is larger than 1 MiB (the limit)", ready to follow a file name
 * in a caller's message.
 */
#include "engine/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

#ifdef _WIN32
// Windows names files in UTF-16 and would otherwise translate line ends.
using FileStat = struct _stat64;
int statFile(const std::filesystem::path& file, FileStat& st) {
    return ::_wstat64(file.c_str(), &st);
}
int statOpen(int fd, FileStat& st) {
    return ::_fstat64(fd, &st);
}
int openForReading(const std::filesystem::path& file) {
    return ::_wopen(file.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
#else
using FileStat = struct stat;
int statFile(const std::filesystem::path& file, FileStat& st) {
    return ::stat(file.c_str(), &st);
}
int statOpen(int fd, FileStat& st) {
    return ::fstat(fd, &st);
}
// Non-blocking, so that opening a FIFO with no writer returns at once.
int openForReading(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
#endif

template <typename Mode>
const char* kindOf(Mode mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) return "a socket";
#endif
    return "not a plain file";
}

}  // namespace

// Empty when the file is regular, but also when stat fails, so an empty result doesn't prove that
// the file exists.
std::string notRegularFile(const std::filesystem::path& file) {
    FileStat st{};
    if (statFile(file, st) != 0 || S_ISREG(st.st_mode)) return {};
    return std::string("is not a regular file (") + kindOf(st.st_mode) + ")";
}

// A larger unit is used only when it divides evenly, so no size is rounded: 1048576 gives "1 MiB",
// 2048 gives "2 KiB", and 1536 stays "1536 bytes".
std::string sizeText(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// On every failure `text` is left empty and `error` is set; on success `error` isn't touched, so
// an old message may remain in it.
bool readTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                  std::string& error) {
    text.clear();
    if (file.empty()) {
        error = "file not found";
        return false;
    }
    int fd = openForReading(file);
    if (fd < 0) {
        error = errno == ENOENT ? std::string("file not found")
                                : std::string("cannot be read (") + std::strerror(errno) + ")";
#ifdef _WIN32
        // Windows refuses to open a folder at all: say what it is instead.
        if (errno != ENOENT)
            if (std::string kind = notRegularFile(file); !kind.empty()) error = kind;
#endif
        return false;
    }
    FileStat st{};
    // Asks the descriptor, not the path, so the checks hold for the very file being read even if
    // the name is replaced meanwhile.
    if (statOpen(fd, st) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("is not a regular file (") + kindOf(st.st_mode) + ")";
        ::close(fd);
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = "is larger than " + sizeText(maxBytes) + " (the limit)";
        ::close(fd);
        return false;
    }
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // The size may change while reading; never read past the limit.
    while (true) {
        // A full buffer doesn't prove the end was reached. A 10-byte file fills its 10 bytes, the
        // buffer grows to 4106, and the next read returns 0 and ends the loop.
        if (done == text.size()) {
            // Growth starts only from a size within the limit, so the buffer exceeds maxBytes by
            // at most 4096 bytes.
            if (text.size() > maxBytes) break;
            text.resize(text.size() + 4096);
        }
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            ::close(fd);
            text.clear();
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(done);
    // Catches a file that grew after the size check above.
    if (done > maxBytes) {
        error = "is larger than " + sizeText(maxBytes) + " (the limit)";
        text.clear();
        return false;
    }
    return true;
}

}  // namespace engine
