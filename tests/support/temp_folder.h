#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

// A test with a fresh folder of its own (named after the test and the
// process), removed afterwards; write() puts a file of given bytes there.
class TempFolderTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        std::filesystem::path p = dir / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / folderName();

private:
    // One level under the temp folder: a parameterised test's name
    // ("Test/Case") once made a folder in a folder, and only the inner one
    // was removed.
    static std::string folderName() {
        std::string name = "bossbrawl-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '.');
        return name;
    }
};
