#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("bossbrawl-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
        engine::Log::setStderrEnabled(false);
    }
    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
        engine::Log::setStderrEnabled(true);
    }
    void write(const std::string& text) { std::ofstream(file) << text; }
    fs::path dir, file;
};

TEST_F(SettingsTest, ValuesSurviveARestartAndNoTemporaryFileIsLeft) {
    {
        engine::Settings s(file);
        EXPECT_EQ(s.getInt("Character", 2), 2);
        s.setInt("Character", 3);
        s.setInt("LevelsUnlocked", 5);
    }
    engine::Settings again(file);
    EXPECT_EQ(again.getInt("Character"), 3);
    EXPECT_EQ(again.getInt("LevelsUnlocked"), 5);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "settings.json");
}

TEST_F(SettingsTest, CorruptFilesGiveDefaultsAWarningAndAreSetAside) {
    const char* broken[] = {"{\"Character\": 3", "[1,2]", "{\"Character\": \"three\"}",
                            "\x01\x02garbage"};
    for (const char* text : broken) {
        write(text);
        engine::LogCapture log;
        engine::Settings s(file);
        EXPECT_EQ(s.getInt("Character", 0), 0) << text;
        EXPECT_EQ(log.errorCount(), 1) << text;
        EXPECT_TRUE(fs::exists(dir / "settings.json.corrupt"))
            << "the bad file is kept for bug reports";
        // The next write makes a good file again.
        s.setInt("Character", 1);
        EXPECT_EQ(engine::Settings(file).getInt("Character"), 1);
        fs::remove(dir / "settings.json.corrupt");
    }
}

TEST_F(SettingsTest, AFailedWriteIsReportedAndKeepsTheOldFileAndTheValueInMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    engine::Settings s(file);
    s.setInt("Character", 1);
    ::chmod(dir.c_str(), 0555);
    engine::LogCapture log;
    s.setInt("Character", 2);
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(s.getInt("Character"), 2);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(engine::Settings(file).getInt("Character"), 1);
}

TEST_F(SettingsTest, AFailedWriteIntoAMissingFolderIsReported) {
    // Works as root too: a regular file stands where the folder should be.
    write("x");
    engine::Settings s(file / "settings.json");
    engine::LogCapture log;
    s.setInt("Character", 2);
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(s.getInt("Character"), 2);
}

TEST(Application, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com/game?id=1", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-n https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"https://", false},
        {"", false},
    };
    engine::Log::setStderrEnabled(false);
    for (const Case& c : cases) {
        engine::Application app;
        std::string opened;
        app.setUrlOpener([&](const std::string& u) { opened = u; });
        EXPECT_EQ(app.openUrl(c.url), c.ok) << c.url;
        EXPECT_EQ(!opened.empty(), c.ok) << c.url;
    }
    engine::Log::setStderrEnabled(true);
}

}  // namespace
