#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/catalogue.h"
#include "engine/core/frame_system.h"
#include "engine/core/text_marks.h"

namespace engine {

class World;

// The world's language: what every text a player reads is looked up in
// (world.system<Translation>()). The UI and world texts are looked up as they
// are drawn, so a change of language shows on the next frame; code that
// builds a text from parts (a count, a speaker's name) translates the parts.
//
// The catalogues are the compiled .mo files of a locale folder: one per code
// listed in its LINGUAS file ("<code>.mo"). English is the texts themselves
// and needs none. A missing or broken catalogue is logged with its file and
// the language falls back to English. Worlds that share their content
// (AssetStore::shareWith) parse each catalogue once between them.
class Translation : public FrameSystem {
public:
    struct Language {
        std::string code;  // "de", "pt_BR"
        std::string name;  // in itself: "Deutsch"
    };

    explicit Translation(World& world);

    // Reads LINGUAS and every catalogue it lists; English stays first.
    void load(const std::filesystem::path& folder);
    const std::filesystem::path& folder() const { return folder_; }

    // An unknown code is logged and changes nothing; false then.
    bool setLanguage(std::string_view code);
    const std::string& language() const { return languages_[current_].code; }
    const std::vector<Language>& languages() const { return languages_; }
    // The language code a locale name ("de_DE.UTF-8", "pt_BR", "C") asks for
    // among `languages`: exact, else by its language part; "en" otherwise.
    std::string match(std::string_view locale) const;
    // The language the first of `locales` that the game has asks for: a
    // browser's list in its order, joined by ':' ("eu:es-ES:en"); "-" and
    // "_" alike. "en" when none of them is offered.
    std::string preferred(std::string_view locales) const;
    // The locale the environment asks for: LC_ALL, LC_MESSAGES, then LANG.
    static std::string systemLocale();
    // The language used while the player has chosen none: English, unless
    // the app set the one the system's locale asks for.
    const std::string& systemLanguage() const { return systemLanguage_; }
    void setSystemLanguage(std::string code) { systemLanguage_ = std::move(code); }

    // The text in the current language; the English when it has none.
    const std::string& text(const std::string& english) const;
    // The form of "x%d hit" / "x%d hits" for n, with %d replaced by n.
    std::string plural(std::string_view singular, std::string_view pluralText, long n) const;
    // The text in the current language with each %d, in turn, replaced by
    // the next of `numbers` ("MORE %d/%d").
    std::string format(const std::string& english, std::initializer_list<long> numbers) const;
    // The text in the current language with each %s (or %1$s, %2$s: a
    // translation may reorder them) replaced by the texts given, in turn.
    std::string format(const std::string& english,
                       std::initializer_list<std::string_view> texts) const;
    // The same filling of `pattern`, untranslated (a log line's English).
    static std::string fill(std::string_view pattern,
                            std::initializer_list<std::string_view> texts);
    // Keys or pad buttons as InputBindings describes them ("Space / Keypad
    // Enter", "none"), in capitals and each in the current language. A
    // letter, a digit or an F-key has no entry and stays as it is.
    std::string keys(std::string_view described) const;
    // A text as the game shows a name: ASCII letters in capitals.
    static std::string upper(std::string_view text);
    // The catalogue of a language; null for English or one not loaded.
    const Catalogue* catalogue(std::string_view code) const;

    // Counts language changes: a cached text built from translations is
    // stale once it moves.
    std::uint64_t version() const { return version_; }

private:
    // The offered language `locale` asks for, exactly or by its language
    // part; "" when none.
    std::string find(std::string_view locale) const;
    void offer(const std::string& code, std::shared_ptr<const Catalogue> catalogue);

    std::filesystem::path folder_;
    std::vector<Language> languages_{{"en", "English"}};
    World& world_;
    // Shared, read only, with every world that reads the same files (bulk fights).
    std::vector<std::shared_ptr<const Catalogue>> catalogues_{nullptr};
    std::size_t current_ = 0;
    std::string systemLanguage_ = "en";
    std::uint64_t version_ = 0;
};

}  // namespace engine
