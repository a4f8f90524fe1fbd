#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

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
    std::vector<fs::path> corruptCopies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.json.corrupt"))
                out.push_back(e.path());
        return out;
    }
    // Files beside the settings but for its lock.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name != "settings.json" && name != "settings.json.lock") out.push_back(name);
        }
        return out;
    }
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
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(SettingsTest, CorruptFilesGiveDefaultsAWarningAndAreSetAside) {
    const std::string broken[] = {
        "{\"Character\": 3", "[1,2]", "\x01\x02garbage",
        // Past the readers' nesting limit: refused before any value is kept.
        "{\"Character\": 3, \"deep\": " + std::string(100, '[') + std::string(100, ']') + "}"};
    for (const std::string& text : broken) {
        write(text);
        engine::LogCapture log;
        engine::Settings s(file);
        EXPECT_EQ(s.getInt("Character", 0), 0) << text;
        EXPECT_EQ(log.errorCount(), 1) << text;
        EXPECT_EQ(corruptCopies().size(), 1u) << "the bad file is kept for bug reports";
        // The next write makes a good file again.
        s.setInt("Character", 1);
        EXPECT_EQ(engine::Settings(file).getInt("Character"), 1);
        for (const auto& f : corruptCopies()) fs::remove(f);
    }
}

// One value of the wrong type, or beyond a whole number's range, once set the
// whole file aside: now it costs that value alone, with one line each. A
// number whole in value (3.0, 1e3) was once left out too, and the progress lost.
TEST_F(SettingsTest, ABadValueCostsOnlyItselfAndTheRestIsKept) {
    write(R"({"Character": 3, "music_volume": "loud", "rumble": 0.5, "LevelsUnlocked": 3.0,
              "big": 99999999999, "small": -99999999999, "list": [1], "thousand": 1e3,
              "zero": -0.0, "far": 1e30, "near": -1e30, "half": 2.5})");
    engine::LogCapture log;
    engine::Settings s(file);
    EXPECT_EQ(log.errorCount(), 8) << "one line for each value left out or moved";
    EXPECT_TRUE(corruptCopies().empty()) << "a readable file is not set aside";
    const std::pair<const char*, int> kept[] = {
        {"Character", 3},
        {"LevelsUnlocked", 3},
        {"thousand", 1000},
        {"zero", 0},
        {"big", std::numeric_limits<int>::max()},
        {"far", std::numeric_limits<int>::max()},
        {"small", std::numeric_limits<int>::min()},
        {"near", std::numeric_limits<int>::min()},
    };
    for (const auto& [key, value] : kept) {
        EXPECT_TRUE(s.hasKey(key)) << key;
        EXPECT_EQ(s.getInt(key), value) << key;
    }
    for (const char* key : {"music_volume", "rumble", "list", "half"})
        EXPECT_FALSE(s.hasKey(key)) << key;
    // The file was written back with the good values alone.
    engine::LogCapture again;
    engine::Settings reread(file);
    EXPECT_EQ(again.errorCount(), 0);
    EXPECT_EQ(reread.values(), s.values());
}

// A second corrupt file once replaced the first backup: both are kept now,
// each with the time in its name.
TEST_F(SettingsTest, EveryCorruptFileIsKeptUnderItsOwnName) {
    const std::string texts[] = {"{\"Character\": 3", "[1,2]", "\x01garbage"};
    for (const auto& text : texts) {
        write(text);
        engine::Settings s(file);
    }
    auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> kept;
    for (const auto& c : copies) {
        EXPECT_EQ(c.filename().string().rfind("settings.json.corrupt-", 0), 0u) << c;
        std::ifstream in(c, std::ios::binary);
        kept.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(kept, std::set<std::string>(std::begin(texts), std::end(texts)));
}

// Temporaries of an interrupted save (a dead writer's, an old version's)
// go at the next start; a running copy's are left alone.
TEST_F(SettingsTest, LeftoverTemporariesAreRemovedAtStart) {
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadName = "settings.json.tmp-" + std::to_string(dead) + "-0";
    const std::string liveName = "settings.json.tmp-" + std::to_string(::getppid()) + "-3";
    for (const auto& name : {deadName, liveName, std::string("settings.json.tmp")})
        std::ofstream(dir / name) << "{\"Char";
    write("{\"Character\": 4}");
    engine::Settings s(file);
    EXPECT_EQ(s.getInt("Character"), 4);
    EXPECT_FALSE(fs::exists(dir / deadName));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_TRUE(fs::exists(dir / liveName)) << "another running copy may still be writing it";
}

// A link planted at a temporary's name once had its target overwritten.
TEST_F(SettingsTest, ALinkAtTheTemporaryNameIsNeverFollowed) {
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "precious";
    for (int n = 0; n < 4; ++n)
        fs::create_symlink(victim, dir / ("settings.json.tmp-" + std::to_string(::getpid() + 1) +
                                          "-" + std::to_string(n)));
    // Names this process would use, planted after the start-up cleanup.
    engine::Settings s(file);
    for (int n = 0; n < 4; ++n)
        fs::create_symlink(victim, dir / ("settings.json.tmp-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(n)));
    fs::create_symlink(victim, dir / "settings.json.tmp");  // the name older versions used
    s.setInt("Character", 2);
    EXPECT_TRUE(s.lastWriteOk());
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_EQ(engine::Settings(file).getInt("Character"), 2);
}

// Two running copies saving at once once left a broken file 1 time in 60:
// with a temporary of each write's own, every read sees a whole file. Each
// copy once wrote its whole map, so the last one erased the others' keys:
// each write now merges this copy's keys, under the lock.
TEST_F(SettingsTest, ConcurrentSavesNeverLeaveABrokenFileAndKeepEveryCopysKeys) {
    constexpr int kWriters = 4;
    constexpr int kWrites = 300;
    constexpr int kKeys = 10;  // each writer's own
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        if (pid == 0) {
            engine::Log::setStderrEnabled(false);
            engine::Settings s(file);
            // Long enough that writes overlap.
            for (int i = 0; i < kWrites; ++i)
                s.setInt("W" + std::to_string(w) + ".Key" + std::to_string(i % kKeys),
                         w * kWrites + i);
            ::_exit(s.lastWriteOk() ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int broken = 0;
    for (int i = 0; i < 2000; ++i) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::string text(std::istreambuf_iterator<char>(in), {});
        if (!nlohmann::json::accept(text)) ++broken;
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(broken, 0);
    engine::LogCapture log;
    engine::Settings last(file);
    EXPECT_EQ(log.errorCount(), 0) << "the last complete write is read back";
    EXPECT_EQ(last.values().size(), static_cast<std::size_t>(kWriters * kKeys));
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "W" + std::to_string(w) + ".Key" + std::to_string(k);
            EXPECT_EQ(last.getInt(key, -1), w * kWrites + kWrites - kKeys + k)
                << key << ": each copy's last write is kept";
        }
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "no temporary is left";
}

// Copy A starts, copy B wins a level; A's later character choice once wrote
// A's whole map and erased B's level. A copy also once wrote a key again that
// it had saved long before, over another copy's newer value.
TEST_F(SettingsTest, TwoRunningCopiesKeepEachOthersProgress) {
    write(R"({"Character": 1, "TutorialDone": 1})");
    engine::Settings a(file);
    engine::Settings b(file);
    b.setInt("LevelsUnlocked", 1);
    a.setInt("Character", 2);
    a.deleteKey("TutorialDone");
    b.setInt("music_volume", 40);  // B never saw the deletion: it must not bring the key back
    b.setInt("Character", 3);      // B's choice, newer than A's
    a.setInt("effects_volume", 60);
    const engine::Settings after(file);
    const std::map<std::string, int, std::less<>> expected = {
        {"Character", 3}, {"LevelsUnlocked", 1}, {"music_volume", 40}, {"effects_volume", 60}};
    EXPECT_EQ(after.values(), expected);
    EXPECT_TRUE(a.lastWriteOk() && b.lastWriteOk());
}

// A file the game may not read once counted as corrupt: it was moved aside
// and the defaults written in its place. Now it is left as it is, the
// defaults live in memory, and nothing is saved over it in that run. (A
// folder and a socket stand in its place: root reads a chmod 000 file.)
TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "keep"); },
         "is not a regular file (a folder)"},
        {"socket",
         [](const fs::path& p) {
             // Bound by its short name from its folder: a socket's path has a small limit.
             const fs::path back = fs::current_path();
             fs::current_path(p.parent_path());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::strcpy(addr.sun_path, p.filename().c_str());
             const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
             ::close(fd);
             fs::current_path(back);
             ASSERT_EQ(bound, 0) << std::strerror(errno);
         },
         "cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        c.make(file);
        const auto kind = fs::symlink_status(file).type();
        engine::LogCapture log;
        engine::Settings s(file);
        ASSERT_EQ(log.errorCount(), 1);
        EXPECT_NE(log.lines()[0].text.find(file.string() + " " + c.reason), std::string::npos)
            << log.lines()[0].text;
        EXPECT_EQ(s.getInt("Character", 7), 7) << "the defaults apply";
        s.setInt("Character", 2);
        s.deleteKey("Character");
        s.setInt("LevelsUnlocked", 4);
        EXPECT_EQ(s.getInt("LevelsUnlocked"), 4) << "a change lives on in memory";
        EXPECT_FALSE(s.lastWriteOk()) << "nothing reached the disk";
        EXPECT_EQ(fs::symlink_status(file).type(), kind) << "the file is where it was";
        EXPECT_TRUE(corruptCopies().empty());
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
}

// A replay reads the player's settings and keeps its own changes to itself:
// a good file is not written, a bad value not mended, a corrupt file not moved.
TEST_F(SettingsTest, APrivateCopyNeverTouchesTheFile) {
    const std::string texts[] = {R"({"Character": 1})", R"({"Character": 1, "rumble": 0.5})",
                                 "{\"Character\": 1"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        write(text);
        engine::Settings copy = engine::Settings::privateCopy(file);
        EXPECT_EQ(copy.getInt("Character"), text.back() == '}' ? 1 : 0);
        copy.setInt("Character", 3);
        copy.setInt("LevelsUnlocked", 2);
        EXPECT_EQ(copy.getInt("Character"), 3);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        EXPECT_TRUE(corruptCopies().empty());
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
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

}  // namespace

namespace {

// The engine writes no game's name: the folder is the application's.
TEST(SettingsFolder, IsTheOneTheApplicationNames) {
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(engine::Settings::defaultDirectory("somegame"), fs::path("/data/somegame"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(engine::Settings::defaultDirectory("somegame"),
              fs::path("/home/u/.local/share/somegame"));
    if (!oldXdg.empty()) ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    ::setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
