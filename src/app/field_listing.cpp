/*
 * Builds a plain-text table of the fields of registered types. fieldListing picks and sorts the
 * types; listType turns each one into rows, measures the columns over those rows, then appends
 * them padded. Defaults are read from a freshly created component through each field's own write
 * function, and nested parts are added recursively. The caller's output string is left untouched
 * when no type matches.
 */
#include "app/field_listing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/parse_real.h"

namespace {

// One output line. An empty type marks a section label, which is kept out of the column widths and
// printed without columns.
struct Row {
    std::string indent, name, type, unit, note;
};

void addParts(std::vector<Row>& rows, const std::vector<engine::FieldSchema>& parts,
              const std::string& indent) {
    for (const auto& p : parts) {
        rows.push_back({indent, p.name, p.type, p.unit, ""});
        addParts(rows, p.parts, indent + "  ");
    }
}

// Floats as short as they read back as floats (1.2, not 1.2000000476837158).
std::string shown(const engine::Json& j) {
    if (j.is_number_float()) {
        // The fewest digits that read back as the same float (the browser's
        // library has no floating-point to_chars).
        const float value = static_cast<float>(j.get<double>());
        char text[32];
        // Whole numbers below 1e9 print without an exponent: 100 gives "100", where %g with one
        // digit would give "1e+02" and already read back equal.
        if (value == std::trunc(value) && std::fabs(value) < 1e9f) {
            std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
            return text;
        }
        // Nine significant digits are enough to tell any two floats apart. For 1.2f, one digit
        // gives "1", which reads back different; two give "1.2", which matches and ends the loop.
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            float back = 0;
            engine::parseReal(text, text + std::strlen(text), back);
            if (back == value) break;
        }
        return text;
    }
    if (!j.is_array()) return j.dump();
    std::string out = "[";
    // Before the first element, out holds just the bracket, so a size above 1 means a comma is
    // due.
    for (const auto& e : j) out += (out.size() > 1 ? ", " : "") + shown(e);
    return out + "]";
}

// A field's default as content writes it: what a fresh component holds.
std::string defaultOf(const engine::FieldInfo& f, const engine::Component* fresh) {
    if (!fresh) return "";
    engine::WriteContext writer;
    return shown(f.write(*fresh, writer));
}

// Kinds longer than this (an enumeration's names) run past the column.
constexpr std::size_t kTypeColumn = 24;

void listType(const engine::TypeInfo& type, std::string& out) {
    std::unique_ptr<engine::Component> fresh = type.create ? type.create() : nullptr;
    std::vector<Row> rows;
    std::string section;
    for (const auto& f : type.fields) {
        // A label is added when the section differs from the previous field's, so fields of one
        // section must be neighbours to share a single label.
        if (f.section != section) {
            section = f.section;
            if (!section.empty()) rows.push_back({"  ", section, "", "", ""});
        }
        std::string note = defaultOf(f, fresh.get());
        if (f.required) note += note.empty() ? "required" : "  required";
        if (f.runtime) note += note.empty() ? "kept by the game" : "  kept by the game";
        rows.push_back({"    ", f.name, f.type, f.unit, note});
        addParts(rows, f.parts, "      ");
    }
    std::size_t nameWidth = 0, typeWidth = 0, unitWidth = 0;
    for (const auto& r : rows) {
        if (r.type.empty()) continue;  // a section label
        nameWidth = std::max(nameWidth, r.indent.size() + r.name.size());
        // A long type name widens the column to 24 at most. pad never cuts, so such a name pushes
        // the rest of its own line to the right.
        typeWidth = std::max(typeWidth, std::min(r.type.size(), kTypeColumn));
        unitWidth = std::max(unitWidth, r.unit.size());
    }
    auto pad = [](std::string s, std::size_t width) {
        if (s.size() < width) s.append(width - s.size(), ' ');
        return s;
    };
    out += type.name + "\n";
    for (const auto& r : rows) {
        if (r.type.empty()) {
            out += r.indent + r.name + "\n";
            continue;
        }
        std::string line =
            pad(r.indent + r.name, nameWidth) + "  " + pad(r.type, typeWidth) + "  " +
            pad(r.unit.empty() ? "-" : r.unit, std::max<std::size_t>(unitWidth, 1)) + "  " + r.note;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
}

}  // namespace

bool fieldListing(const engine::TypeRegistry& registry, std::string_view type, std::string& out,
                  std::string& error) {
    std::vector<const engine::TypeInfo*> types;
    for (const auto& t : registry.types())
        if (type.empty() || t->name == type) types.push_back(t.get());
    if (types.empty()) {
        error = "--fields: no type named '" + std::string(type) + "' (--fields lists them all)";
        return false;
    }
    std::sort(types.begin(), types.end(),
              [](const auto* a, const auto* b) { return a->name < b->name; });
    for (const auto* t : types) listType(*t, out);
    return true;
}
