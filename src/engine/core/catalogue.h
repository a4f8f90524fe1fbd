#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/plural_rule.h"

namespace engine {

// One language's compiled gettext catalogue (a .mo file, as msgfmt writes
// it): the translation of each English text, keyed by the text itself (or by
// its context and text, "context\x04text"), with its plural forms.
//
//     std::string error;
//     auto de = Catalogue::fromMo(bytes, error);
//     de->find("SETTINGS");                     // "EINSTELLUNGEN", or null
//     de->findPlural("x%d hit", "x%d hits", 3);  // "x%d Treffer"
//
// Untranslated entries (an empty msgstr) are left out by msgfmt, so a
// missing one reads as null and the caller keeps the English.
class Catalogue {
public:
    static std::optional<Catalogue> fromMo(std::string_view bytes, std::string& error);

    const std::string* find(std::string_view english) const;
    // The form for `n`; null when the entry is missing.
    const std::string* findPlural(std::string_view singular, std::string_view plural,
                                  std::uint64_t n) const;
    // A header field ("Language", "Plural-Forms"); empty when absent.
    std::string header(std::string_view name) const;
    const PluralRule& pluralRule() const { return plural_; }
    std::size_t size() const { return entries_.size(); }
    // Every key, for checks against the template.
    std::vector<std::string> keys() const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Plural entries keep their forms in order; a plain one has one.
    std::unordered_map<std::string, std::vector<std::string>, StringHash, std::equal_to<>> entries_;
    std::string header_;
    PluralRule plural_;
};

}  // namespace engine
