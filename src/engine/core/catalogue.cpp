/*
 * Parses a compiled gettext catalogue from memory into a map from English text to its translated
 * forms, and answers lookups from that map. The parser checks the magic number, reads the header
 * words, then walks two parallel tables of originals and translations, copying each string so that
 * the input bytes need not outlive the call. An entry outside the file or a bad plural rule fails
 * the whole parse. The entry with an empty original becomes the header, whose plural rule later
 * picks the form for a number.
 */
#include "engine/core/catalogue.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

// Reverses the byte order: 0x11223344 becomes 0x44332211.
std::uint32_t swap32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Splits at the NUL bytes .mo files put between plural forms.
std::vector<std::string> forms(std::string_view s) {
    // The result has at least one element: "a\0b" gives "a" and "b", and an empty string gives one
    // empty form.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto end = s.find('\0', start);
        out.emplace_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<Catalogue> Catalogue::fromMo(std::string_view bytes, std::string& error) {
    auto word = [&](std::size_t at, bool swapped, std::uint32_t& out) {
        if (at + 4 > bytes.size()) return false;
        // Copied with memcpy because an offset in the file need not be aligned for a 32-bit read.
        std::memcpy(&out, bytes.data() + at, 4);
        if (swapped) out = swap32(out);
        return true;
    };
    std::uint32_t magic = 0;
    if (!word(0, false, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        error = "not a compiled catalogue (.mo): wrong magic number";
        return std::nullopt;
    }
    // Words are read in this machine's byte order, so a file written in the other order shows its
    // magic reversed, and every later word is swapped to match.
    const bool swapped = magic == kMagicSwapped;
    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!word(4, swapped, revision) || !word(8, swapped, count) || !word(12, swapped, originals) ||
        !word(16, swapped, translations)) {
        error = "truncated header";
        return std::nullopt;
    }
    if ((revision >> 16) != 0) {
        error = "unknown major revision " + std::to_string(revision >> 16);
        return std::nullopt;
    }
    // A string at table row i: its length and offset, inside the file.
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        std::uint32_t length = 0, offset = 0;
        // Each row is 8 bytes, the length and then the offset: in a table at 28, row 2 has its
        // length at 44 and its offset at 48.
        const std::size_t row = static_cast<std::size_t>(table) + std::size_t{8} * i;
        if (!word(row, swapped, length) || !word(row + 4, swapped, offset)) return false;
        if (std::size_t{offset} + length > bytes.size()) return false;
        out = bytes.substr(offset, length);
        return true;
    };
    Catalogue c;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translated;
        if (!text(originals, i, original) || !text(translations, i, translated)) {
            error = "entry " + std::to_string(i) + " lies outside the file";
            return std::nullopt;
        }
        if (original.empty()) {
            c.header_ = std::string(translated);
            continue;
        }
        // "singular\0plural" is keyed by its singular.
        c.entries_[std::string(original.substr(0, original.find('\0')))] = forms(translated);
    }
    // Without this field plural_ keeps its default rule.
    if (const std::string rule = c.header("Plural-Forms"); !rule.empty()) {
        auto parsed = PluralRule::parse(rule, error);
        if (!parsed) {
            error = "Plural-Forms: " + error;
            return std::nullopt;
        }
        c.plural_ = std::move(*parsed);
    }
    return c;
}

const std::string* Catalogue::find(std::string_view english) const {
    auto it = entries_.find(english);
    return it == entries_.end() || it->second.empty() ? nullptr : &it->second.front();
}

const std::string* Catalogue::findPlural(std::string_view singular, std::string_view,
                                         std::uint64_t n) const {
    auto it = entries_.find(singular);
    if (it == entries_.end() || it->second.empty()) return nullptr;
    const auto form = static_cast<std::size_t>(plural_.form(n));
    // An entry may hold fewer forms than the rule can ask for: form 2 of an entry with two falls
    // back to the first.
    return &it->second[form < it->second.size() ? form : 0];
}

std::string Catalogue::header(std::string_view name) const {
    // The leading newline and the colon make the whole field name match, so "Language" finds
    // neither "X-Language:" nor "Language-Team:". The header gets a newline in front too, so that
    // its first field can match.
    const std::string key = "\n" + std::string(name) + ":";
    const std::string all = "\n" + header_;
    const auto at = all.find(key);
    if (at == std::string::npos) return {};
    auto value = all.substr(at + key.size());
    value = value.substr(0, value.find('\n'));
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    return value;
}

std::vector<std::string> Catalogue::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [key, _] : entries_) out.push_back(key);
    return out;
}

}  // namespace engine
