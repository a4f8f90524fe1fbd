/*
 * Turns English source texts into the current language. Two parallel lists carry the state: slot i
 * of `languages_` names the language whose catalogue is slot i of `catalogues_`, and `current_`
 * indexes both. Slot 0 is English with a null catalogue, so a lookup there returns the text it was
 * given. Loading rebuilds both lists, and the lookups then pick a pattern first and fill its
 * placeholders afterwards.
 */
#include "engine/core/translation.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A catalogue is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxCatalogue = 4u << 20;

// Only %d is ever replaced, whatever else a translation holds: a catalogue
// cannot make the game read arguments it never passed.
std::string fillCounts(std::string text, std::initializer_list<long> numbers) {
    // "MORE %d/%d" with {3, 12} becomes "MORE 3/%d", then "MORE 3/12". Spare numbers are ignored,
    // and a %d left without a number stays in the text.
    auto next = numbers.begin();
    for (auto at = text.find("%d"); at != std::string::npos && next != numbers.end();
         at = text.find("%d", at)) {
        const std::string number = std::to_string(*next++);
        text.replace(at, 2, number);
        at += number.size();
    }
    return text;
}

}  // namespace

Translation::Translation(World& world) : world_(world) {
#ifdef BOSSBRAWL_BUILD_LOCALE
    // Testing for LINGUAS first keeps a build folder without catalogues from logging an error;
    // English alone is offered then.
    if (std::filesystem::exists(BOSSBRAWL_BUILD_LOCALE "/LINGUAS")) load(BOSSBRAWL_BUILD_LOCALE);
#endif
}

void Translation::load(const std::filesystem::path& folder) {
    // A copy, because language() refers into the list that is replaced below.
    const std::string keep = language();
    folder_ = folder;
    languages_ = {{"en", "English"}};
    catalogues_ = {nullptr};
    SharedAssets* shared = world_.system<AssetStore>().shared();
    // Reset before anything can fail: an early return must not leave an index past the end of the
    // shortened lists.
    current_ = 0;
    std::string list, why;
    const auto linguas = folder / "LINGUAS";
    if (!readTextFile(linguas, 1 << 16, list, why)) {
        Log::error("languages: " + linguas.string() + " " + why + "; only English is shown");
        return;
    }
    std::istringstream lines(list);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto hash = line.find('#');
        // '#' starts a comment. Without one, `hash` is npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, hash));
        std::string code;
        while (words >> code) {
            // English already holds slot 0.
            if (code == "en") continue;
            const auto file = folder / (code + ".mo");
            if (auto kept = shared ? shared->find<Catalogue>(file) : nullptr) {
                offer(code, std::move(kept));
                continue;
            }
            std::string bytes, error;
            if (!readTextFile(file, kMaxCatalogue, bytes, error)) {
                Log::error("languages: " + file.string() + " (listed in " + linguas.string() +
                           " line " + std::to_string(number) + ") " + error +
                           "; that language is not offered");
                continue;
            }
            auto catalogue = Catalogue::fromMo(bytes, error);
            if (!catalogue) {
                Log::error("languages: " + file.string() + ": " + error +
                           "; that language is not offered");
                continue;
            }
            auto read = std::make_shared<const Catalogue>(std::move(*catalogue));
            offer(code, shared ? shared->keep(file, std::move(read)) : std::move(read));
        }
    }
    // The language is restored by its code, as its index may have moved; if it is no longer
    // offered, English stays current.
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == keep) current_ = i;
}

// Appends to both lists together, which keeps their indexes matched. \x04 separates context from
// text in a .mo key. The literal is split because the E of "English" is a hex digit and would be
// read as part of the escape.
void Translation::offer(const std::string& code, std::shared_ptr<const Catalogue> catalogue) {
    // Each language is named in itself by its own catalogue.
    const std::string* name = catalogue->find(
        "language\x04"
        "English");
    languages_.push_back({code, name ? *name : code});
    catalogues_.push_back(std::move(catalogue));
}

bool Translation::setLanguage(std::string_view code) {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i].code != code) continue;
        // Choosing the current language again succeeds without moving the version, so cached texts
        // stay valid.
        if (i != current_) {
            current_ = i;
            ++version_;
        }
        return true;
    }
    Log::error("languages: no catalogue for '" + std::string(code) + "'; the language stays " +
               language());
    return false;
}

std::string Translation::find(std::string_view locale) const {
    // "de_DE.UTF-8@euro" -> "de_DE"
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty()) return {};
    for (const auto& l : languages_)
        if (l.code == locale) return l.code;
    // Only reached when no code matches exactly: "pt_PT" finds an offered "pt_BR". Among several
    // of one language, the first in the list wins.
    const auto lang = locale.substr(0, locale.find('_'));
    for (const auto& l : languages_)
        if (std::string_view(l.code).substr(0, l.code.find('_')) == lang) return l.code;
    return {};
}

std::string Translation::match(std::string_view locale) const {
    std::string code = find(locale);
    return code.empty() ? "en" : code;
}

std::string Translation::preferred(std::string_view locales) const {
    for (std::size_t from = 0; from <= locales.size();) {
        // The last entry has no ':' after it, so npos is cut to the size; `from` then passes the
        // end and the loop stops.
        const std::size_t to = std::min(locales.find(':', from), locales.size());
        // A browser writes "pt-BR" where a system writes "pt_BR".
        std::string locale(locales.substr(from, to - from));
        std::replace(locale.begin(), locale.end(), '-', '_');
        if (std::string code = find(locale); !code.empty()) return code;
        from = to + 1;
    }
    return "en";
}

std::string Translation::systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

// May return the argument itself, so the reference must not outlive `english`. Empty text is
// returned early because a .mo file keeps its header under the empty key.
const std::string& Translation::text(const std::string& english) const {
    const auto& c = catalogues_[current_];
    if (!c || english.empty()) return english;
    const std::string* found = c->find(english);
    return found ? *found : english;
}

std::string Translation::plural(std::string_view singular, std::string_view pluralText,
                                long n) const {
    const auto& c = catalogues_[current_];
    // The form follows the size of the number but the text shows its sign: -1 takes the singular
    // and prints "-1".
    const std::uint64_t count =
        n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    if (c)
        if (const std::string* found = c->findPlural(singular, pluralText, count))
            return fillCounts(*found, {n});
    return fillCounts(std::string(count == 1 ? singular : pluralText), {n});
}

std::string Translation::format(const std::string& english,
                                std::initializer_list<long> numbers) const {
    // Looked up before filling, since the catalogue's key is the pattern with its %d still in it.
    return fillCounts(text(english), numbers);
}

// "%2$s: %s" with {"a", "b"} gives "b: a": a numbered placeholder does not advance `next`.
// Inserted texts are not scanned again, so a "%s" inside one stays as it is.
std::string Translation::fill(std::string_view pattern,
                              std::initializer_list<std::string_view> texts) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "%s" takes the next text, "%2$s" the second; anything else stays.
        std::size_t at = i + 1, index = 0;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9')
            index = index * 10 + static_cast<std::size_t>(pattern[at++] - '0');
        const bool positional = index > 0 && at < pattern.size() && pattern[at] == '$';
        if (positional) ++at;
        // Digits without '$', as in "%2s", are no placeholder, and neither is "%0$s", as numbering
        // starts at 1.
        if (pattern[i] != '%' || at >= pattern.size() || pattern[at] != 's' ||
            (at != i + 1 && !positional)) {
            out += pattern[i];
            continue;
        }
        const std::size_t which = positional ? index - 1 : next++;
        // A placeholder with no text to match it is dropped from the output.
        if (which < texts.size()) out += *(texts.begin() + which);
        i = at;
    }
    return out;
}

std::string Translation::format(const std::string& english,
                                std::initializer_list<std::string_view> texts) const {
    return fill(text(english), texts);
}

std::string Translation::upper(std::string_view text) {
    std::string out(text);
    // Bytes of multi-byte UTF-8 characters lie outside a-z, so accented letters pass through
    // unchanged.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Translation::keys(std::string_view described) const {
    constexpr std::string_view kBetween = " / ";
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t to = described.find(kBetween, from);
        // text() may return a reference to the temporary made by upper(); it is appended before
        // that temporary ends. On the last name `to` is npos and substr runs to the end.
        out += this->text(upper(described.substr(from, to - from)));
        if (to == std::string_view::npos) return out;
        out += kBetween;
        from = to + kBetween.size();
    }
}

const Catalogue* Translation::catalogue(std::string_view code) const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == code && catalogues_[i]) return catalogues_[i].get();
    return nullptr;
}

}  // namespace engine
