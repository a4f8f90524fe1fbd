// The translations against the game's texts: the template holds every text
// the scenes show (and is what its generator writes), and every language
// translates every entry with the same numbers in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content_world.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_image.h"
#include "menus/KeyHint.h"
#include "support/shipped_languages.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRepo = fs::path(BOSSBRAWL_SOURCE_CONTENT).parent_path();

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The template's entries: msgid, and its plural (empty for none).
std::vector<std::pair<std::string, std::string>> templateEntries() {
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(kRepo / "po/bossbrawl.pot");
    std::string line;
    // Set by a msgctxt line and cleared by the msgid after it, so it covers one entry only.
    bool context = false;
    // Takes what lies between the first quote and the line's last character, and keeps the
    // character after each backslash: msgid "SAY \"GO\"" gives SAY "GO".
    auto unquote = [](std::string s) {
        s = s.substr(s.find('"') + 1);
        s.pop_back();
        std::string r;
        for (std::size_t i = 0; i < s.size(); ++i) r += s[i] == '\\' ? s[++i] : s[i];
        return r;
    };
    while (std::getline(in, line)) {
        if (line.starts_with("msgctxt ")) context = true;
        if (line.starts_with("msgid ")) {
            const std::string id = unquote(line);
            // The header has an empty msgid and is left out, as are entries with a context; what
            // remains can be looked up by its text alone.
            if (!id.empty() && !context) out.emplace_back(id, "");
            context = false;
        }
        // The plural line follows its msgid, so it belongs to the entry added last. The space in
        // "msgid " above keeps this line from being taken for a new entry.
        if (line.starts_with("msgid_plural ")) out.back().second = unquote(line);
    }
    return out;
}

bool hasLetter(const std::string& text) {
    // isalpha needs an unsigned value. Bytes from 0x80 up belong to UTF-8 characters outside ASCII
    // and count as letters, so "É" passes while "3:00" does not.
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

class CatalogueFiles : public TempFolderTest {};

TEST_F(CatalogueFiles, TheTemplateIsWhatItsGeneratorWrites) {
    const fs::path out = dir / "bossbrawl.pot";
    const std::string command =
        "python3 '" + (kRepo / "tools/make_pot.py").string() + "' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(bytes(kRepo / "po/bossbrawl.pot"), bytes(out))
        << "po/bossbrawl.pot is out of date (a text was added or changed): run "
           "python3 tools/make_pot.py, then msgmerge --update po/<code>.po po/bossbrawl.pot "
           "for each language and translate what is new";
}

TEST(Catalogues, EveryTextEveryScenesShowsIsInTheTemplate) {
    std::set<std::string> known;
    for (const auto& [id, plural] : templateEntries()) known.insert(id);
    engine::Log::setStderrEnabled(false);
    std::vector<std::string> scenes;
    {
        // Zero frames: this world only loads the project for its build list, which is copied out
        // before the world goes at the end of the block.
        engine::World world;
        openContentScene(world, "MAIN MENU", 0);
        scenes = world.system<engine::SceneLoader>().project().buildList;
    }
    for (const std::string& scene : scenes) {
        engine::World world;
        openContentScene(world, scene, 1);
        std::set<std::string> texts;
        // A key hint's text is its format with the key's name in it: the
        // format is what gets translated.
        std::set<const engine::UIText*> hints;
        for (const auto* h : world.components<KeyHint>()) {
            texts.insert(h->format);
            // Labels are remembered by address so that the loop below leaves out their filled-in
            // text.
            hints.insert(h->label.get());
        }
        // The kind is tested before the casts: static_cast checks nothing, so a graphic of another
        // kind must not reach them.
        for (const auto* g : world.components<engine::UIGraphic>())
            if (g->graphicKind() == engine::UIGraphic::Kind::Text &&
                !hints.count(static_cast<const engine::UIText*>(g)))
                texts.insert(static_cast<const engine::UIText*>(g)->text);
        for (const auto* t : world.components<engine::TextRenderer>()) texts.insert(t->text);
        for (const std::string& text : texts) {
            if (!hasLetter(text)) continue;
            EXPECT_TRUE(known.count(text))
                << scene << ": '" << text << "' is not in po/bossbrawl.pot, so no language "
                << "translates it (tools/make_pot.py does not collect it)";
        }
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so the log is switched on
    // again after their failures too.
    engine::Log::setStderrEnabled(true);
}

TEST(Catalogues, EveryLanguageTranslatesEveryTextWithTheSameNumbers) {
    engine::World world;
    auto& words = world.system<engine::Translation>();
    words.load(BOSSBRAWL_BUILD_DIR "/locale");
    std::vector<std::string> codes;
    for (const auto& language : words.languages()) codes.push_back(language.code);
    // The order counts too: both lists must hold the same codes in the same sequence.
    ASSERT_EQ(codes, shippedLanguages());
    // %d is tried before the lone %, so it counts once: "%d%" has two matches, "50%" has one.
    const std::regex placeholder("%d|%");
    auto placeholders = [&](const std::string& s) {
        return std::distance(std::sregex_iterator(s.begin(), s.end(), placeholder),
                             std::sregex_iterator());
    };
    const auto entries = templateEntries();
    for (const auto& language : words.languages()) {
        if (language.code == "en") continue;
        const engine::Catalogue* c = words.catalogue(language.code);
        ASSERT_TRUE(c) << language.code;
        for (const auto& [id, plural] : entries) {
            const std::string* found = c->find(id);
            if (!found) {
                ADD_FAILURE() << language.code << " does not translate '" << id << "'";
                continue;
            }
            EXPECT_EQ(placeholders(*found), placeholders(id))
                << language.code << ": '" << *found << "' for '" << id << "'";
            // These counts reach different plural forms: Russian, for one, uses one form for 1 and
            // 21, another for 2 and a third for 0 and 5. Each form is held to the singular id's
            // number of placeholders.
            for (std::uint64_t n : {0, 1, 2, 5, 21}) {
                const std::string* form = c->findPlural(id, plural, n);
                EXPECT_EQ(placeholders(*form), placeholders(id)) << language.code << " n=" << n;
            }
        }
    }
}

}  // namespace
