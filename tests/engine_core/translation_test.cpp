// The language service: plural rules as gettext evaluates them, compiled
// catalogues read (and broken ones refused with their file named), and
// lookups that fall back to the English.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/catalogue.h"
#include "engine/core/log.h"
#include "engine/core/plural_rule.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "support/shipped_languages.h"
#include "support/temp_folder.h"

namespace {

// Form 0 is for 1, 21, 101 and the like, form 1 for numbers ending in 2 to 4, form 2 for the rest,
// and 11 to 14 go to form 2 as well. 21%10 is 1 and 21%100 is not 11, so 21 gives 0. 12 ends in 2,
// but 12%100 is neither under 10 nor at least 20, so it gives 2.
const std::string kRussian =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
    "n%100>=20) ? 1 : 2);";

TEST(PluralRule, PicksTheFormGettextPicks) {
    struct Case {
        const char* header;
        std::uint64_t n;
        int form;
    };
    const std::string ru = kRussian;
    // The precedence rows use values that a wrong grouping would change. 1 + 2 * 3 is 7, while (1
    // + 2) * 3 would be 9, past the last form. With n at 0, n==0 || (n==1 && n==2) is 1, while
    // (n==0 || n==1) && n==2 would be 0. In the last row the two divisions by zero must add
    // nothing to the 2.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", 1, 0},
        {"nplurals=2; plural=(n != 1);", 0, 1},
        {"nplurals=2; plural=(n != 1);", 2, 1},
        {"nplurals=2; plural=(n > 1);", 0, 0},
        {"nplurals=2; plural=(n > 1);", 1, 0},
        {"nplurals=2; plural=(n > 1);", 2, 1},
        {ru.c_str(), 1, 0},
        {ru.c_str(), 21, 0},
        {ru.c_str(), 11, 2},
        {ru.c_str(), 2, 1},
        {ru.c_str(), 24, 1},
        {ru.c_str(), 12, 2},
        {ru.c_str(), 5, 2},
        {ru.c_str(), 111, 2},
        {ru.c_str(), 101, 0},
        {"nplurals=1; plural=0;", 7, 0},
        // A rule that names a form past nplurals falls back to the first.
        {"nplurals=2; plural=n;", 5, 0},
        // Precedence: * before +, && before ||, ! binds tightest.
        {"nplurals=9; plural=1 + 2 * 3;", 0, 7},
        {"nplurals=2; plural=n==0 || n==1 && n==2;", 0, 1},
        {"nplurals=2; plural=!n;", 0, 1},
        {"nplurals=3; plural=n%0 + n/0 + 2;", 4, 2},  // no crash on a division by zero
    };
    for (const auto& c : cases) {
        std::string error;
        const auto rule = engine::PluralRule::parse(c.header, error);
        ASSERT_TRUE(rule) << c.header << ": " << error;
        EXPECT_EQ(rule->form(c.n), c.form) << c.header << " n=" << c.n;
    }
}

TEST(PluralRule, RefusesABrokenRuleAndSaysWhere) {
    // In order: an unclosed parenthesis, a ? without its :, a count that is no number, no count, a
    // second term after the expression, and a count of zero, which would leave no first form to
    // fall back to.
    for (const char* bad :
         {"nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;", "nplurals=x; plural=n;",
          "plural=n;", "nplurals=2; plural=n n;", "nplurals=0; plural=0;"}) {
        std::string error;
        EXPECT_FALSE(engine::PluralRule::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(TranslationFill, PutsTextsWhereThePatternSaysAndNothingElse) {
    using engine::Translation;
    EXPECT_EQ(Translation::fill("%s KEEPS %s", {"BLOCK", "SPACE"}), "BLOCK KEEPS SPACE");
    // A translation may reorder.
    EXPECT_EQ(Translation::fill("%2$s vor %1$s", {"A", "B"}), "B vor A");
    EXPECT_EQ(Translation::fill("RAGE READY (%)", {"S"}), "RAGE READY (%)");
    EXPECT_EQ(Translation::fill("100%d %x %", {"A"}), "100%d %x %") << "only %s is filled";
    EXPECT_EQ(Translation::fill("%s and %s", {"one"}), "one and ") << "a missing text is nothing";
    // A position past the last text is filled with nothing, like a plain %s that has run out of
    // texts.
    EXPECT_EQ(Translation::fill("%9$s!", {"one"}), "!");
}

TEST(Catalogue, RefusesBytesThatAreNoCatalogue) {
    // The third string is given its length of 9 because it holds zero bytes: without the length it
    // would end at the first of them, after four bytes.
    for (const std::string& bytes : {std::string(), std::string("msgid \"x\"\n"),
                                     std::string("\xde\x12\x04\x95\0\0\0\0\x05", 9)}) {
        std::string error;
        EXPECT_FALSE(engine::Catalogue::fromMo(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

// The build's compiled catalogues.
class TranslationTest : public TempFolderTest {
protected:
    void SetUp() override {
        // The switch belongs to the Log class and not to this fixture, so TearDown must turn it on
        // again for later tests.
        engine::Log::setStderrEnabled(false);
        words.load(BOSSBRAWL_BUILD_DIR "/locale");
    }
    void TearDown() override {
        engine::Log::setStderrEnabled(true);
        TempFolderTest::TearDown();
    }
    engine::World world;
    // Must stay below world, since members are initialised in the order they are declared.
    engine::Translation& words = world.system<engine::Translation>();
};

TEST_F(TranslationTest, OffersEachLanguageByItsOwnNameEnglishFirst) {
    std::vector<std::string> codes;
    for (const auto& l : words.languages()) {
        codes.push_back(l.code);
        // Its catalogue names it ("language" context): no code lists the names.
        EXPECT_TRUE(l.code == "en" || (l.name != l.code && l.name != "English"))
            << l.code << " is offered as '" << l.name << "'";
    }
    EXPECT_EQ(codes, shippedLanguages()) << "each catalogue po/LINGUAS lists, in its order";
    for (const auto& l : words.languages()) {
        if (l.code == "de") {
            EXPECT_EQ(l.name, "Deutsch");
        }
    }
}

TEST_F(TranslationTest, LooksUpTextsAndCountsInTheChosenLanguage) {
    // No language has been set yet, so the English key itself comes back.
    EXPECT_EQ(words.text("SETTINGS"), "SETTINGS");
    EXPECT_EQ(words.plural("x%d hit", "x%d hits", 1), "x1 hit");
    EXPECT_EQ(words.plural("x%d hit", "x%d hits", 3), "x3 hits");
    const auto before = words.version();
    ASSERT_TRUE(words.setLanguage("ru"));
    EXPECT_NE(words.version(), before) << "a cached text would stay in the old language";
    EXPECT_EQ(words.text("SETTINGS"), "НАСТРОЙКИ");
    // 21, 3 and 12 reach three different Russian forms; a rule that only told one from many would
    // give all three the same word.
    EXPECT_EQ(words.plural("x%d hit", "x%d hits", 21), "x21 удар");
    EXPECT_EQ(words.plural("x%d hit", "x%d hits", 3), "x3 удара");
    EXPECT_EQ(words.plural("x%d hit", "x%d hits", 12), "x12 ударов");
    EXPECT_EQ(words.format("MORE %d/%d", {1, 2}), "ЕЩЁ 1/2");
    EXPECT_EQ(words.format("%s CANNOT BE USED", {"F13"}), "F13 НЕЛЬЗЯ ИСПОЛЬЗОВАТЬ");
    EXPECT_EQ(words.text("a text no catalogue holds"), "a text no catalogue holds");
    ASSERT_TRUE(words.setLanguage("pt_BR"));
    // A rule such as n > 1 gives form 0 for 0, where the English n != 1 would give "0 pts".
    EXPECT_EQ(words.plural("%d pt", "%d pts", 0), "0 pt") << "0 takes the singular in pt_BR";
}

// The browser's list, its first choice first: the first the game has wins.
TEST_F(TranslationTest, PrefersTheFirstOfTheBrowsersLanguagesItHas) {
    struct Case {
        const char* languages;
        const char* chosen;
    };
    // Entries are split at colons and tried from left to right, so es-ES wins over the later en.
    // The browser's pt-BR answers to the code pt_BR, empty entries are passed over, and a list
    // with no match gives en.
    for (const Case& c : {
             Case{"de-DE:en-US", "de"},
             Case{"pt-BR:pt", "pt_BR"},
             Case{"pt-PT", "pt_BR"},      // the language part, when the region is not offered
             Case{"qaa:es-ES:en", "es"},  // qaa-qtz: codes no language will ever have
             Case{"en-GB:ru", "en"},      // English is a choice like any other
             Case{"ru", "ru"},
             Case{"qaa:qtz", "en"},
             Case{"", "en"},
             Case{"::fr-CA", "fr"},
         })
        EXPECT_EQ(words.preferred(c.languages), c.chosen) << c.languages;
}

TEST_F(TranslationTest, NamesKeysInCapitalsInTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* described;
        const char* shown;
    };
    // The " / " between names is kept while the names around it are translated. English goes
    // through the same call and changes only in case, and "none", which stands for no key, is
    // translated too.
    for (const Case& c : {
             Case{"en", "Space / Keypad Enter", "SPACE / KEYPAD ENTER"},
             Case{"de", "Space / Keypad Enter", "LEERTASTE / NUM ENTER"},
             Case{"ru", "Escape", "ESC"},
             Case{"ru", "D-pad Up / Stick Up", "КРЕСТ ↑ / СТИК ↑"},
             Case{"fr", "none", "AUCUNE"},
             // Letters, digits and F-keys have no entry.
             Case{"ru", "Z / F11", "Z / F11"},
             Case{"de", "LB", "LB"},
         }) {
        ASSERT_TRUE(words.setLanguage(c.language));
        EXPECT_EQ(words.keys(c.described), c.shown) << c.language << " " << c.described;
    }
}

TEST_F(TranslationTest, AnUnknownLanguageIsLoggedAndChangesNothing) {
    // German is set first so that keeping the old language can be told apart from falling back to
    // English.
    ASSERT_TRUE(words.setLanguage("de"));
    engine::LogCapture log;
    EXPECT_FALSE(words.setLanguage("tlh"));
    EXPECT_EQ(log.count("'tlh'"), 1);
    EXPECT_EQ(words.language(), "de");
}

TEST_F(TranslationTest, MatchesTheSystemLocale) {
    // The encoding and the @ part do not count: fr_CA.UTF-8@euro is matched as fr_CA, which is not
    // offered, and then as fr. Names that fit no language, the empty one included, give en.
    const std::pair<const char*, const char*> cases[] = {{"de_DE.UTF-8", "de"},
                                                         {"pt_BR.utf8", "pt_BR"},
                                                         {"pt_PT", "pt_BR"},
                                                         {"ru_RU", "ru"},
                                                         {"fr_CA.UTF-8@euro", "fr"},
                                                         {"C", "en"},
                                                         {"", "en"},
                                                         {"qaa_QM", "en"},
                                                         {"es", "es"}};
    for (const auto& [locale, code] : cases) EXPECT_EQ(words.match(locale), code) << locale;
}

TEST_F(TranslationTest, ABrokenOrMissingCatalogueIsNamedAndTheRestAreOffered) {
    std::ifstream in(BOSSBRAWL_BUILD_DIR "/locale/de.mo", std::ios::binary);
    // Copies the real catalogue byte for byte, so de is the one listed language here that can
    // load.
    write("de.mo", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    write("fr.mo", "not a catalogue");
    write("LINGUAS", "# comment\nde fr\nes\n");
    engine::LogCapture log;
    // SetUp has already loaded the build's catalogues, and this load must replace them. That
    // leaves English and de, two languages in all, and the fr that was offered before is now
    // refused.
    words.load(dir);
    EXPECT_EQ(log.count((dir / "fr.mo").string()), 1) << "the broken file is named";
    EXPECT_EQ(log.count((dir / "es.mo").string() + " (listed in " + (dir / "LINGUAS").string() +
                        " line 3)"),
              1)
        << "the missing file is named with the line that asks for it";
    ASSERT_EQ(words.languages().size(), 2u);
    EXPECT_EQ(words.languages()[1].name, "Deutsch");
    EXPECT_FALSE(words.setLanguage("fr"));
    EXPECT_EQ(words.text("SETTINGS"), "SETTINGS") << "English stays";
}

// Bulk fights make a world per fight: those sharing their content parse each
// catalogue once, and each speaks its own language; what failed is tried again.
TEST_F(TranslationTest, WorldsSharingContentShareTheirParsedCatalogues) {
    std::ifstream in(BOSSBRAWL_BUILD_DIR "/locale/de.mo", std::ios::binary);
    write("de.mo", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    // fr is listed but has no file yet, so the first world's load fails on it and the second
    // world's load can show whether that failure was kept.
    write("LINGUAS", "de fr\n");
    const auto content = std::make_shared<engine::SharedAssets>();
    engine::World first, second;
    auto& a = first.system<engine::Translation>();
    auto& b = second.system<engine::Translation>();
    // Both stores join the shared content before either world loads, so that the second can find
    // what the first has read.
    first.system<engine::AssetStore>().shareWith(content);
    second.system<engine::AssetStore>().shareWith(content);
    a.load(dir);
    write("fr.mo", "not a catalogue");
    std::filesystem::remove(dir / "de.mo");
    engine::LogCapture log;
    b.load(dir);
    ASSERT_NE(a.catalogue("de"), nullptr);
    EXPECT_EQ(b.catalogue("de"), a.catalogue("de")) << "read once, though gone since";
    EXPECT_EQ(b.languages()[1].name, "Deutsch");
    // The first world loaded before the capture began, so this one message comes from the second
    // world, which tried fr again and found the broken file.
    EXPECT_EQ(log.count((dir / "fr.mo").string()), 1) << "a failure is not kept";
    ASSERT_TRUE(b.setLanguage("de"));
    // words still holds the build's own German catalogue from SetUp, which gives the text to
    // compare with.
    EXPECT_EQ(b.text("SETTINGS"),
              words.catalogue("de") ? *words.catalogue("de")->find("SETTINGS") : "");
    EXPECT_EQ(a.text("SETTINGS"), "SETTINGS") << "the first world stays in English";
    words.load(dir);
    // This world's store never joined the shared content, so the removed de.mo is missing for it,
    // and the German it held before the load is gone as well.
    EXPECT_EQ(words.catalogue("de"), nullptr) << "a world of its own reads the folder itself";
}

}  // namespace
