#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/frame_system.h"

// What a player can send us after a bad run: the last few runs' logs and, when
// the game crashes, a report (signal, backtrace, version, scene and frame),
// kept in the state folder ($XDG_STATE_HOME/bossbrawl, else
// ~/.local/state/bossbrawl). The next start says where an unread report is.
class RunLogs {
public:
    // How many logs and crash reports are kept; older ones go.
    static constexpr int kKept = 5;

    static std::filesystem::path defaultFolder();

    // From here on a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes
    // its report to crashFile() (to stderr when there is none) and then ends
    // the process as the signal would.
    static void installCrashHandlers();

    // Opens the folder. With keepLog, this run's log lines go to
    // run-STAMP.log there as well as to stderr. A crash report not yet said
    // is said once on stderr. Nothing fails the game: a folder that cannot be written is said once
    // and the run goes on without logs.
    RunLogs(std::filesystem::path folder, bool keepLog, std::string_view commandLine);
    ~RunLogs();
    RunLogs(const RunLogs&) = delete;
    RunLogs& operator=(const RunLogs&) = delete;

    const std::filesystem::path& logFile() const { return logFile_; }
    const std::filesystem::path& crashFile() const { return crashFile_; }

    // Where the run is, for a crash report: kept in fixed storage that the
    // signal handler can read without allocating.
    static void noteScene(std::string_view name);
    static void noteFrame(unsigned long long frame);

private:
    void sayUnreadCrashes();
    void prune(std::string_view prefix, std::string_view suffix);

    std::filesystem::path folder_;
    std::filesystem::path logFile_;
    std::filesystem::path crashFile_;
    std::FILE* log_ = nullptr;
    int sink_ = -1;
};

// Keeps the crash report's scene and frame up to date.
class CrashContext : public engine::FrameSystem {
public:
    void runPhase(engine::FramePhase phase, engine::World& world) override;
    void onSceneActivated(engine::Scene& scene) override;
};
