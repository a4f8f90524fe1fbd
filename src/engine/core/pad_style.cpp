/*
 * Words a pad button number the way the connected pad's maker prints it, and turns a pad style
 * into its name and back. A label is looked up in steps: the button's own name from key_names
 * first, then the triggers, then the directions, and last the table of the style. The tables share
 * the numbering of the pad names, so a button keeps the same place in each of them.
 */
#include "engine/core/pad_style.h"

#include <array>
#include <utility>

#include "engine/core/key_names.h"
#include "engine/core/text_marks.h"

namespace engine {
namespace {

// By pad button number; the d-pad and the stick are alike on every pad.
// PlayStation's face buttons are its symbols: cross, circle, square, triangle.
constexpr std::array<std::string_view, 21> kXbox = {"A",
                                                    "B",
                                                    "X",
                                                    "Y",
                                                    NK_("Back"),
                                                    NK_("Guide"),
                                                    NK_("Start"),
                                                    "LS",
                                                    "RS",
                                                    "LB",
                                                    "RB",
                                                    "",
                                                    "",
                                                    "",
                                                    "",
                                                    NK_("Share"),
                                                    NK_("Paddle1"),
                                                    NK_("Paddle2"),
                                                    NK_("Paddle3"),
                                                    NK_("Paddle4"),
                                                    NK_("Touchpad")};
// Read by button number like the table above: 9 is "L1" here, "LB" on Xbox and "L" on Nintendo.
// Slots 11 to 14 are the d-pad's; they keep the later entries in place and are not shown, since
// padButtonLabel answers those numbers from kDirections.
constexpr std::array<std::string_view, 21> kPlayStation = {"\u2715",
                                                           "\u25CB",
                                                           "\u25A1",
                                                           "\u25B3",
                                                           NK_("Share"),
                                                           "PS",
                                                           NK_("Options"),
                                                           "L3",
                                                           "R3",
                                                           "L1",
                                                           "R1",
                                                           "",
                                                           "",
                                                           "",
                                                           "",
                                                           NK_("Mic"),
                                                           NK_("Paddle1"),
                                                           NK_("Paddle2"),
                                                           NK_("Paddle3"),
                                                           NK_("Paddle4"),
                                                           NK_("Touchpad")};
// SDL is asked for the buttons by place, so the bottom one (the game's A)
// is the one Nintendo marks B.
constexpr std::array<std::string_view, 21> kNintendo = {"B",
                                                        "A",
                                                        "Y",
                                                        "X",
                                                        NK_("Minus"),
                                                        NK_("Home"),
                                                        NK_("Plus"),
                                                        "LS",
                                                        "RS",
                                                        "L",
                                                        "R",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        NK_("Capture"),
                                                        NK_("Paddle1"),
                                                        NK_("Paddle2"),
                                                        NK_("Paddle3"),
                                                        NK_("Paddle4"),
                                                        NK_("Touchpad")};

// The row is the style's numeric value and the column is left, then right. The rows must therefore
// follow the order of PadStyle's enumerators, and a new style needs a row here.
constexpr std::string_view kTriggers[3][2] = {{"LT", "RT"}, {"L2", "R2"}, {"ZL", "ZR"}};
// In the same order as the rows above, because the functions below cast between a style and its
// place in this list. The spelling matters as well: padStyleFromName compares whole names, upper
// and lower case included.
constexpr std::string_view kStyleNames[] = {"Xbox", "PlayStation", "Nintendo"};
// The d-pad and the left stick, alike on every pad.
constexpr std::pair<std::string_view, std::string_view> kDirections[] = {
    {"PadUp", NK_("D-pad Up")},          {"PadDown", NK_("D-pad Down")},
    {"PadLeft", NK_("D-pad Left")},      {"PadRight", NK_("D-pad Right")},
    {"PadStickUp", NK_("Stick Up")},     {"PadStickDown", NK_("Stick Down")},
    {"PadStickLeft", NK_("Stick Left")}, {"PadStickRight", NK_("Stick Right")}};

}  // namespace

// On a PlayStation pad 21 is "PadLT" and gives "L2", 23 is "PadStickUp" and gives "Stick Up", and
// 4 goes to the table and gives "Share". A number without a name, kNoCode among them, gives an
// empty string.
std::string padButtonLabel(PadStyle style, int code) {
    const std::string_view name = padButtonName(code);
    if (name.empty()) return {};
    const auto s = static_cast<std::size_t>(style);
    // Matched by name, since the triggers' numbers, 21 and 22, lie past the end of the 21-entry
    // tables.
    if (name == "PadLT") return std::string(kTriggers[s][0]);
    if (name == "PadRT") return std::string(kTriggers[s][1]);
    // Has to run before the tables are read: the d-pad's numbers, 11 to 14, are inside their range
    // and would be answered from the placeholder slots.
    for (const auto& [pad, label] : kDirections)
        if (name == pad) return std::string(label);
    // Chosen by enumerator rather than by number, so a style not named here gets the Xbox marks.
    const auto& labels = style == PadStyle::PlayStation ? kPlayStation
                         : style == PadStyle::Nintendo  ? kNintendo
                                                        : kXbox;
    // The cast cannot wrap, as a negative code has no name and returned above. A number past the
    // tables falls back to its name without the leading "Pad", which relies on every pad name
    // starting with those three letters.
    const auto i = static_cast<std::size_t>(code);
    return i < labels.size() ? std::string(labels[i]) : std::string(name.substr(3));
}

// The value is used as an index without a check, so it must be one of the listed styles; a number
// read from elsewhere cannot simply be cast and passed in.
std::string_view padStyleName(PadStyle style) {
    return kStyleNames[static_cast<std::size_t>(style)];
}

// On an unknown name style is left as it was, so a caller can fill in a default beforehand and
// ignore the result.
bool padStyleFromName(std::string_view name, PadStyle& style) {
    for (std::size_t i = 0; i < std::size(kStyleNames); ++i)
        if (kStyleNames[i] == name) {
            // The reverse of padStyleName's cast: "Nintendo" is at place 2 and becomes the style
            // with value 2.
            style = static_cast<PadStyle>(i);
            return true;
        }
    return false;
}

}  // namespace engine
