// The interface font comes from the system's font configuration, wherever the
// system keeps it, not from a fixed path.
#include "backend/sdl/font_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old, had = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { had ? setenv(name, saved.c_str(), 1) : unsetenv(name); }
    const char* name;
    std::string saved;
    bool had = false;
};

TEST(FontFinder, FindsTheBoldSansWhereTheFontConfigurationKeepsIt) {
    const std::string found = backend::findFont();
    ASSERT_FALSE(found.empty()) << "the system's DejaVu Sans Bold";
    EXPECT_NE(fs::path(found).filename().string().find("Bold"), std::string::npos) << found;

    // The same font in a folder no fixed path names, as the only one a
    // configuration knows: it is found there.
    const fs::path root = scratchFolder("bossbrawl_fonts");
    fs::create_directories(root / "odd place");
    fs::copy_file(found, root / "odd place" / "interface.ttf",
                  fs::copy_options::overwrite_existing);
    std::ofstream(root / "fonts.conf")
        << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
        << "<dir>" << (root / "odd place").string() << "</dir>"
        << "<cachedir>" << (root / "cache").string() << "</cachedir></fontconfig>";
    ScopedEnv config("FONTCONFIG_FILE", (root / "fonts.conf").string());
    EXPECT_EQ(backend::findFont(), (root / "odd place" / "interface.ttf").string());
}

TEST(FontFinder, SaysNothingWhenTheSystemHasNoFont) {
    const fs::path root = scratchFolder("bossbrawl_fonts") / "none";
    fs::create_directories(root / "empty");
    std::ofstream(root / "fonts.conf")
        << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
        << "<dir>" << (root / "empty").string() << "</dir>"
        << "<cachedir>" << (root / "cache").string() << "</cachedir></fontconfig>";
    ScopedEnv config("FONTCONFIG_FILE", (root / "fonts.conf").string());
    EXPECT_EQ(backend::findFont(), "");
}

}  // namespace
