/*
 * Keeps a run's log if asked to, and prepares a crash report for the case that the process dies
 * from a fault. The constructor makes the folder, tells of earlier crashes, removes old files and
 * copies the crash path into a fixed buffer. The handlers rely on that buffer, the scene name and
 * the frame counter, which CrashContext keeps current during the game. They write through bare
 * descriptors, because the heap or stdio may be damaged or locked at that moment.
 */
#include "app/run_logs.h"

#include <fcntl.h>
#ifdef _WIN32
#include <SDL.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
#include <signal.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

#ifndef BOSSBRAWL_VERSION
#define BOSSBRAWL_VERSION "unknown"
#endif

namespace fs = std::filesystem;

namespace {

// What the signal handler reads: fixed storage, written before any crash can
// need it (the path) or as plain bytes the handler copes with half-written
// (the scene).
char gCrashPath[4096];
// Zeroed at program start, so an empty first byte means that no scene has been noted yet.
char gScene[256];
// Atomic because a crash can interrupt a store or come from another thread. Relaxed order is
// enough, as no other data is published through it.
std::atomic<unsigned long long> gFrame{0};

// write may take fewer bytes than asked, so the loop carries on from where it stopped: if 4 of 10
// are taken, 6 remain. An error or a zero result gives up, since there is nowhere left to report
// it.
void put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const auto n = ::write(fd, text, static_cast<unsigned>(left));
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Digits come out lowest first, so the buffer is filled from its end: 255 in base 16 stores f
// twice and prints "ff". The do loop makes 0 print as "0". The base must not exceed 16, the length
// of the digit table.
void putNumber(int fd, unsigned long long value, unsigned base = 10) {
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    do {
        digits[--i] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0 && i > 0);
    put(fd, digits + i);
}

void putPlace(int fd) {
    put(fd, "\nscene: ");
    put(fd, gScene[0] ? gScene : "(none yet)");
    put(fd, "\nframe: ");
    putNumber(fd, gFrame.load(std::memory_order_relaxed));
}

#ifdef _WIN32
// Windows has no signals for these: one filter sees every unhandled fault.
// The backtrace gives offsets into the executable, for
// `addr2line -e bossbrawl.exe -f -C` with the image base added.
LONG WINAPI onCrash(EXCEPTION_POINTERS* info) {
    // With no path set, or when the file cannot be opened, the report goes to descriptor 2, which
    // is stderr.
    const int fd = gCrashPath[0] ? ::_open(gCrashPath, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                                           _S_IREAD | _S_IWRITE)
                                 : -1;
    const int out = fd >= 0 ? fd : 2;
    put(out, "bossbrawl " BOSSBRAWL_VERSION " crashed\nexception: 0x");
    putNumber(out, info->ExceptionRecord->ExceptionCode, 16);
    put(out, " at 0x");
    putNumber(out, reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress), 16);
    putPlace(out);
    put(out, "\nbacktrace (+offsets in bossbrawl.exe, else addresses in Windows' own):\n");
    const auto base = reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr));
    // The module handle is the address the executable is loaded at. Its headers give the image
    // size, which tells the program's own addresses from those in other modules.
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const std::uintptr_t size = nt->OptionalHeader.SizeOfImage;
    void* frames[64];
    const USHORT n = ::RtlCaptureStackBackTrace(0, 64, frames, nullptr);
    for (USHORT i = 0; i < n; ++i) {
        const auto at = reinterpret_cast<std::uintptr_t>(frames[i]);
        // The lower bound is tested first, as the unsigned subtraction would wrap for a smaller
        // address. With base 0x1000 and size 0x500, 0x1200 is ours and prints as +0x200.
        const bool ours = at >= base && at - base < size;
        put(out, ours ? "  +0x" : "  0x");
        putNumber(out, ours ? at - base : at, 16);
        put(out, "\n");
    }
    if (fd >= 0) {
        ::_close(fd);
        put(2, "bossbrawl: crashed; the report is in ");
        put(2, gCrashPath);
        put(2, "\n");
    }
    return EXCEPTION_EXECUTE_HANDLER;
}
#else
// Room to report a stack overflow from.
alignas(16) char gAltStack[64 * 1024];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Returns string literals, so the handler needs neither memory nor a library lookup to name a
// signal.
const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "unknown signal";
    }
}

void writeReport(int fd, int sig) {
    put(fd, "bossbrawl " BOSSBRAWL_VERSION " crashed\nsignal: ");
    putNumber(fd, static_cast<unsigned long long>(sig));
    put(fd, " ");
    put(fd, signalName(sig));
    putPlace(fd);
#ifndef __EMSCRIPTEN__
    // The frames go straight to the descriptor; backtrace_symbols would allocate memory for its
    // result.
    put(fd, "\nbacktrace:\n");
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
#endif
}

extern "C" void onCrash(int sig) {
    // Only async-signal-safe calls from here on (backtrace was warmed up at start).
    int fd =
        gCrashPath[0] ? ::open(gCrashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (fd >= 0) {
        writeReport(fd, sig);
        ::close(fd);
        put(2, "bossbrawl: crashed with ");
        put(2, signalName(sig));
        put(2, "; the report is in ");
        put(2, gCrashPath);
        put(2, "\n");
    } else {
        writeReport(2, sig);
    }
    // The handler was reset to the default on entry: this ends the process as
    // the signal would have.
    ::raise(sig);
}
#endif

}  // namespace

void RunLogs::installCrashHandlers() {
#ifdef _WIN32
    ::SetUnhandledExceptionFilter(onCrash);
#elif !defined(__EMSCRIPTEN__)  // a page's crash is the browser's to report
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder now, not inside the handler
    // A handler normally runs on the stack that faulted, which has no room left after an overflow.
    // SA_ONSTACK below moves it to this one. The setting belongs to the calling thread.
    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    // SA_RESETHAND restores the default action before the handler runs, so a repeat of the same
    // signal ends the process instead of entering the handler again.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
#endif
}

namespace {

// The time runs from year to second in fixed width, so names sort by age. The process id keeps
// runs started in the same second apart.
std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    ::localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text) + "-" + std::to_string(::getpid());
}

// A folder that cannot be opened gives an empty list, because the error code makes the iterator
// start at its end.
std::vector<std::string> namesIn(const fs::path& folder, std::string_view prefix,
                                 std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than both ends together, so something stands between them:
        // "crash-" and ".txt" need at least 11 characters.
        if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix))
            names.push_back(name);
    }
    // Stamps sort by time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

fs::path RunLogs::defaultFolder() {
#ifdef _WIN32
    // Beside the settings, in the user's application data folder.
    char* pref = SDL_GetPrefPath("Brambleforge", "Bossbrawl");
    if (!pref) return {};
    fs::path folder = fs::u8path(pref) / "logs";
    SDL_free(pref);
    return folder;
#else
    // Relative values are skipped, as the XDG rules ask, and the HOME folder is tried next.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return fs::path(state) / "bossbrawl";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/state/bossbrawl";
    return {};
#endif
}

RunLogs::RunLogs(fs::path folder, bool keepLog, std::string_view commandLine)
    : folder_(std::move(folder)) {
    std::error_code ec;
    if (!folder_.empty()) fs::create_directories(folder_, ec);
    if (folder_.empty() || ec) {
        std::fprintf(stderr, "bossbrawl: no logs or crash reports this run: cannot make '%s': %s\n",
                     folder_.string().c_str(), ec ? ec.message().c_str() : "no home folder");
        return;
    }
    // One stamp serves both files, so a run's log and its crash report can be matched by name.
    const std::string runStamp = stamp();
    // Comes before pruning, so that a report about to be removed is still mentioned.
    sayUnreadCrashes();
    prune("crash-", ".txt");
    crashFile_ = folder_ / ("crash-" + runStamp + ".txt");
    const std::string crashPath = crashFile_.string();
    // A path that does not fit is not copied, which leaves the buffer empty and sends a report to
    // stderr. The extra byte is the terminating zero.
    if (crashPath.size() < sizeof gCrashPath)
        std::memcpy(gCrashPath, crashPath.c_str(), crashPath.size() + 1);

    if (!keepLog) return;
    prune("run-", ".log");
    logFile_ = folder_ / ("run-" + runStamp + ".log");
    log_ = std::fopen(logFile_.string().c_str(), "w");
    if (!log_) {
        std::fprintf(stderr, "bossbrawl: no log this run: cannot write '%s': %s\n",
                     logFile_.string().c_str(), std::strerror(errno));
        logFile_.clear();
        return;
    }
    std::fprintf(log_, "bossbrawl %s: %.*s\n", BOSSBRAWL_VERSION,
                 static_cast<int>(commandLine.size()), commandLine.data());
    std::fflush(log_);
    // The sink holds the file pointer itself, not this object, so the file has to stay open until
    // the sink is removed.
    sink_ = engine::Log::addSink([file = log_](engine::LogLevel level, std::string_view line) {
        std::fprintf(file, "%s%.*s\n", level == engine::LogLevel::Error ? "error: " : "",
                     static_cast<int>(line.size()), line.data());
        // Each line reaches the disk before a crash can take it.
        std::fflush(file);
    });
}

RunLogs::~RunLogs() {
    // The sink goes first, since a line logged after fclose would be written to a closed file. A
    // negative value means none was added.
    if (sink_ >= 0) engine::Log::removeSink(sink_);
    if (log_) std::fclose(log_);
}

void RunLogs::sayUnreadCrashes() {
    // This name does not begin with "crash-", so namesIn never takes the list for a report.
    const fs::path saidFile = folder_ / "crashes-said";
    std::set<std::string> said;
    {
        std::ifstream in(saidFile);
        for (std::string line; std::getline(in, line);) said.insert(line);
    }
    const auto reports = namesIn(folder_, "crash-", ".txt");
    bool changed = false;
    for (const auto& name : reports) {
        if (said.count(name)) continue;
        std::fprintf(stderr, "bossbrawl: an earlier run crashed; its report is in '%s'\n",
                     (folder_ / name).string().c_str());
        changed = true;
    }
    if (!changed) return;
    // Only the reports still there: the list does not grow for ever.
    std::ofstream out(saidFile, std::ios::trunc);
    // Rewrites the whole list: if a and b had been said, a is gone and c is new, it now holds b
    // and c.
    for (const auto& name : reports) out << name << '\n';
}

void RunLogs::prune(std::string_view prefix, std::string_view suffix) {
    auto names = namesIn(folder_, prefix, suffix);
    // Room for this run's own file.
    const size_t keep = kKept - 1;
    if (names.size() <= keep) return;
    std::error_code ec;
    // Names are sorted oldest first, so removal starts at the front. With 12 files and 9 to keep,
    // indexes 0 to 2 go.
    for (size_t i = 0; i + keep < names.size(); ++i) fs::remove(folder_ / names[i], ec);
}

void RunLogs::noteScene(std::string_view name) {
    // Names are cut to 255 bytes, so the last byte of the buffer stays zero and a handler reading
    // a half-copied name still finds an end.
    const size_t n = std::min(name.size(), sizeof gScene - 1);
    gScene[n] = '\0';
    std::memcpy(gScene, name.data(), n);
}

void RunLogs::noteFrame(unsigned long long frame) {
    gFrame.store(frame, std::memory_order_relaxed);
}

void CrashContext::runPhase(engine::FramePhase phase, engine::World& world) {
    // Other phases are ignored, so a report gives the frame count as of the latest Input phase.
    if (phase == engine::FramePhase::Input) RunLogs::noteFrame(world.time().frameCount());
}

void CrashContext::onSceneActivated(engine::Scene& scene) {
    RunLogs::noteScene(scene.name());
}
