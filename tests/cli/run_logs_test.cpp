// A player's runs leave logs, and a crash leaves a report the next start points
// to: the signal, the version, where the run was, and a backtrace.
#include "app/run_logs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int filesStarting(const fs::path& folder, const std::string& prefix) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().starts_with(prefix);
    return n;
}

TEST(RunLogs, ACrashLeavesAReportThatTheNextStartSaysOnce) {
    const fs::path folder = scratchFolder("bossbrawl_run_logs") / "crash";
    fs::remove_all(folder);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunLogs logs(folder, true, "--scene GAME KALDERA");
        RunLogs::installCrashHandlers();
        RunLogs::noteScene("GAME KALDERA");
        RunLogs::noteFrame(4321);
        raise(SIGSEGV);
        _exit(0);  // not reached: the report's handler ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The handler must end the run as the signal would, not swallow it.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    ASSERT_EQ(filesStarting(folder, "crash-"), 1);
    fs::path report;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("crash-")) report = e.path();
    const std::string text = readAll(report);
    for (const char* part :
         {"crashed", "signal: 11 SIGSEGV", "scene: GAME KALDERA", "frame: 4321", "backtrace:\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " missing from:\n" << text;

    // The next start points to it; the one after does not repeat it.
    testing::internal::CaptureStderr();
    { RunLogs next(folder, false, ""); }
    const std::string first = testing::internal::GetCapturedStderr();
    EXPECT_NE(first.find(report.string()), std::string::npos) << first;
    testing::internal::CaptureStderr();
    { RunLogs again(folder, false, ""); }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("crashed"), std::string::npos);
}

TEST(RunLogs, ARunKeepsItsLogLinesAndOnlyTheLastFewRunsStay) {
    const fs::path folder = scratchFolder("bossbrawl_run_logs") / "logs";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Older runs' logs, oldest first by their stamps.
    for (int i = 0; i < RunLogs::kKept + 2; ++i)
        std::ofstream(folder / ("run-2026010" + std::to_string(i) + "-000000-1.log")) << "old\n";

    fs::path logFile;
    {
        RunLogs logs(folder, true, "--scene MAIN MENU");
        logFile = logs.logFile();
        engine::Log::info("scene: MAIN MENU");
        engine::Log::error("settings file: unreadable");
    }
    const std::string text = readAll(logFile);
    EXPECT_NE(text.find("--scene MAIN MENU"), std::string::npos) << text;
    EXPECT_NE(text.find("scene: MAIN MENU\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: settings file: unreadable\n"), std::string::npos) << text;
    EXPECT_EQ(filesStarting(folder, "run-"), RunLogs::kKept);
    EXPECT_FALSE(fs::exists(folder / "run-20260100-000000-1.log")) << "the oldest goes first";
}

}  // namespace
