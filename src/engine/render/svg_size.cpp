/*
 * Finds an SVG's pixel size from its root element alone, with a small scanner instead of a full
 * XML parser. svgSize moves one index past the prolog, gathers the root's attributes into a map,
 * converts width and height to pixels and lets the viewBox fill in a missing side. The helpers
 * signal trouble with false or nullopt, and svgSize turns that into the error text. Nothing after
 * the root's opening tag is read, so the head of a long file is enough.
 */
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/parse_real.h"
#include "engine/render/image_size.h"

namespace engine {

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void skipSpace(std::string_view s, std::size_t& i) {
    while (i < s.size() && isSpace(s[i])) ++i;
}

// Skips `<?...?>`, `<!--...-->` and `<!DOCTYPE ... [ ... ]>` before the root
// element; false at the end of the text.
bool skipProlog(std::string_view s, std::size_t& i) {
    // A UTF-8 byte order mark may come before the first '<'.
    if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (true) {
        skipSpace(s, i);
        if (i >= s.size() || s[i] != '<') return false;
        std::string_view rest = s.substr(i);
        std::size_t end;
        if (rest.starts_with("<?")) {
            end = s.find("?>", i);
            if (end == std::string_view::npos) return false;
            i = end + 2;
        } else if (rest.starts_with("<!--")) {
            end = s.find("-->", i);
            if (end == std::string_view::npos) return false;
            i = end + 3;
        } else if (rest.starts_with("<!")) {
            int depth = 0;
            // A '>' inside the brackets does not end the declaration: in `<!DOCTYPE svg [<!ENTITY
            // a "b">]>` the first '>' is met at depth 1 and passed over, the last one at depth 0.
            for (++i; i < s.size() && !(s[i] == '>' && depth == 0); ++i)
                depth += s[i] == '[' ? 1 : s[i] == ']' ? -1 : 0;
            if (i >= s.size()) return false;
            ++i;
        } else {
            return true;
        }
    }
}

// The root element's name and attributes; false when it is cut short.
bool readRoot(std::string_view s, std::size_t i, std::string_view& name,
              std::map<std::string, std::string, std::less<>>& attributes) {
    // Expects s[i] to be the '<' that skipProlog stopped at. The name is a view into the text, not
    // a copy.
    std::size_t start = ++i;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '>' && s[i] != '/') ++i;
    name = s.substr(start, i - start);
    while (true) {
        skipSpace(s, i);
        if (i >= s.size()) return false;
        if (s[i] == '>' || s[i] == '/') return true;
        start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>') ++i;
        std::string key(s.substr(start, i - start));
        skipSpace(s, i);
        if (i >= s.size() || s[i] != '=') return false;
        ++i;
        skipSpace(s, i);
        // The value runs to the next quote of the same kind, so it may contain '>', '/', spaces or
        // the other quote.
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
        const char quote = s[i++];
        const std::size_t end = s.find(quote, i);
        if (end == std::string_view::npos) return false;
        // When an attribute is repeated, the last value wins.
        attributes[key] = std::string(s.substr(i, end - i));
        i = end + 1;
    }
}

// A number at the start of `s`; advances past it.
std::optional<float> number(std::string_view& s) {
    std::size_t i = 0;
    skipSpace(s, i);
    s.remove_prefix(i);
    float v = 0;
    auto [p, ec] = parseReal(s.data(), s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    // What follows the number stays in `s` for the caller: "24px" returns 24 and leaves "px".
    s.remove_prefix(static_cast<std::size_t>(p - s.data()));
    return v;
}

// A length in pixels (96 per inch); nullopt for relative units (%, em).
std::optional<float> length(std::string_view s) {
    auto v = number(s);
    if (!v) return std::nullopt;
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // One inch in each unit gives the same result: "1in", "72pt", "6pc" and "2.54cm" all come to
    // 96 pixels.
    static constexpr std::array<std::pair<std::string_view, float>, 7> kUnits{{
        {"", 1.0f},
        {"px", 1.0f},
        {"pt", 96.0f / 72.0f},
        {"pc", 16.0f},
        {"in", 96.0f},
        {"cm", 96.0f / 2.54f},
        {"mm", 96.0f / 25.4f},
    }};
    // The rest must equal a unit exactly, in lower case. "50%" leaves "%", matches nothing and
    // counts as a missing side, which the viewBox can then supply.
    for (const auto& [unit, scale] : kUnits)
        if (s == unit) return *v * scale;
    return std::nullopt;
}

// The width and height of "min-x min-y width height" (spaces or commas).
std::optional<glm::vec2> viewBoxSize(std::string_view s) {
    std::array<float, 4> v{};
    for (float& x : v) {
        auto n = number(s);
        if (!n) return std::nullopt;
        x = *n;
        while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
    }
    return glm::vec2(v[2], v[3]);
}

}  // namespace

std::optional<glm::vec2> svgSize(std::string_view text, std::string& error) {
    std::size_t i = 0;
    std::string_view name;
    std::map<std::string, std::string, std::less<>> attributes;
    // The order matters: readRoot starts from the index skipProlog leaves behind. A prefixed root
    // such as "x:svg" is accepted too.
    if (!skipProlog(text, i) || !readRoot(text, i, name, attributes) ||
        !(name == "svg" || name.ends_with(":svg"))) {
        error = "no <svg> root element";
        return std::nullopt;
    }
    auto attribute = [&](std::string_view key) -> std::optional<std::string_view> {
        auto it = attributes.find(key);
        if (it == attributes.end()) return std::nullopt;
        // The view points into the map's own string, so `attributes` must not change while it is
        // in use.
        return std::string_view(it->second);
    };
    std::optional<float> w, h;
    if (auto a = attribute("width")) w = length(*a);
    if (auto a = attribute("height")) h = length(*a);
    std::optional<glm::vec2> box;
    if (auto a = attribute("viewBox")) box = viewBoxSize(*a);
    // Dropping a box with a zero or negative side keeps the divisions below from dividing by zero.
    if (box && (box->x <= 0 || box->y <= 0)) box.reset();
    // A missing side follows the viewBox's proportions.
    if (box) {
        // With viewBox "0 0 200 100" and only height 50, the width becomes 50 * 200 / 100 = 100.
        // These two steps must precede the plain fallbacks, or height 50 would be paired with the
        // box's full width of 200.
        if (!w && h) w = *h * box->x / box->y;
        if (!h && w) h = *w * box->y / box->x;
        if (!w) w = box->x;
        if (!h) h = box->y;
    }
    if (!w || !h) {
        error = "no usable width and height or viewBox on the <svg> element";
        return std::nullopt;
    }
    // length lets negative numbers through, and scaling by a unit can overflow to infinity; both
    // end here.
    if (!std::isfinite(*w) || !std::isfinite(*h) || *w <= 0 || *h <= 0) {
        error = "size is not a positive finite number";
        return std::nullopt;
    }
    if (*w > kMaxSvgSide || *h > kMaxSvgSide) {
        char size[96];
        std::snprintf(
            size, sizeof size, "size %g x %g is above the %g pixels a side an SVG may have",
            static_cast<double>(*w), static_cast<double>(*h), static_cast<double>(kMaxSvgSide));
        error = size;
        return std::nullopt;
    }
    return glm::vec2(*w, *h);
}

}  // namespace engine
