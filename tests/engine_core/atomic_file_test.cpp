/*
 * Writes files through AtomicFile in a test folder and checks that the old file is either replaced
 * whole or left as it was. The tests look at content, permissions and the folder's listing, since
 * a leftover temporary would show only there. Devices, folders, missing parents and links are
 * covered as special targets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

// A file that cannot be opened reads as "", the same as an empty one.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sorted because directory_iterator promises no order. Hidden files are listed too, so a temporary
// shows whatever its name.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class AtomicFileTest : public TempFolderTest {
protected:
    void SetUp() override { fs::create_directories(dir); }
};

TEST_F(AtomicFileTest, ReplacesTheOldFileWholeKeepingItsPermissionsAndLeavesNoTemporary) {
    const fs::path file = dir / "dump.json";
    // The unnamed stream closes at the end of this statement, so the old text is in the file
    // before the next step.
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(AtomicFile::writeWhole(file, "new text", error)) << error;
    EXPECT_EQ(readAll(file), "new text");
    struct stat st {};
    ::stat(file.c_str(), &st);
    // The mask drops the file type bits. 0640 differs from the 0644 a new file gets under the
    // common umask 022, so permissions that were not carried over would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(names(dir), std::vector<std::string>{"dump.json"});
}

// A write cut short (here by a file size limit, as a full disk would) once
// left the start of the new file under the name and was said to succeed.
TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const fs::path file = dir / "fight.rec";
    std::ofstream(file) << "old recording\n";
    std::string error;
    {
        // Declared before the file object and so destroyed after it: the limit still holds while
        // the file cleans up. A thousand lines of about 28 bytes come to some 28,000, far above
        // 4096, and the loop ends at the first write that reports failure.
        FileSizeLimit limit(4096);
        AtomicFile out;
        ASSERT_TRUE(out.open(file, error)) << error;
        for (int i = 0; i < 1000 && out.write("{\"dt\":0.016666666666666666}\n"); ++i) {
        }
        EXPECT_TRUE(out.failed());
        EXPECT_FALSE(out.commit(error));
    }
    // Checked after the block, once the destructor has had its turn to remove the temporary.
    EXPECT_EQ(error, "cannot write " + file.string() + " (File too large)");
    EXPECT_EQ(readAll(file), "old recording\n");
    EXPECT_EQ(names(dir), std::vector<std::string>{"fight.rec"}) << "no temporary left";
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesNothingBehind) {
    std::string error;
    {
        // Never committed, so the cleanup is left to the destructor at the closing brace.
        AtomicFile out;
        ASSERT_TRUE(out.open(dir / "half.rec", error)) << error;
        out.write("half a recording");
    }
    EXPECT_TRUE(names(dir).empty());
}

// Devices and pipes cannot be renamed over: written straight to, still checked.
TEST_F(AtomicFileTest, ADeviceIsWrittenStraightToAndItsFailureSaid) {
    std::string error;
    EXPECT_TRUE(AtomicFile::writeWhole("/dev/null", "gone", error)) << error;
    // On Linux /dev/full opens normally and fails writes with ENOSPC, so the error comes from
    // writing and not from opening.
    EXPECT_FALSE(AtomicFile::writeWhole("/dev/full", "never", error));
    EXPECT_EQ(error, "cannot write /dev/full (No space left on device)");
}

TEST_F(AtomicFileTest, NamesThatCannotBeWrittenAreSaidWithTheirReason) {
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path file;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "folder", "it is a folder"},
        {dir / "missing" / "x.json", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AtomicFile::writeWhole(c.file, "x", error)) << c.file;
        EXPECT_EQ(error, "cannot write " + c.file.string() + " (" + c.reason + ")");
    }
    // Neither refusal left a temporary, and the missing parent folder was not created.
    EXPECT_EQ(names(dir), std::vector<std::string>{"folder"});
}

TEST_F(AtomicFileTest, ALinkIsWrittenThroughToItsFile) {
    const fs::path real = dir / "real.json";
    const fs::path link = dir / "link.json";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(AtomicFile::writeWhole(link, "new", error)) << error;
    // Renaming a new file over the link itself would turn it into a regular file and leave "old"
    // in real.json; the two checks catch one half each.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(real), "new");
}

}  // namespace
