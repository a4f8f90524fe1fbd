#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A folder for this test process ("PREFIX-PID" under the test temp folder).
// It is removed when every test of the process passed and kept after a
// failure, so the files of a failed run stay there to be looked at.
inline std::filesystem::path scratchFolder(const std::string& prefix) {
    struct RemoveWhenPassed : ::testing::Environment {
        explicit RemoveWhenPassed(std::filesystem::path p) : path(std::move(p)) {}
        void TearDown() override {
            if (::testing::UnitTest::GetInstance()->Passed()) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
        std::filesystem::path path;
    };
    std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / (prefix + "-" + std::to_string(::getpid()));
    // One clean-up per folder and process, however often it is asked for.
    static std::vector<std::string> registered;
    if (std::find(registered.begin(), registered.end(), path.string()) == registered.end()) {
        registered.push_back(path.string());
        ::testing::AddGlobalTestEnvironment(new RemoveWhenPassed(path));
    }
    return path;
}
