#include "engine/core/pad_style.h"

#include <array>

#include "engine/core/key_names.h"

namespace engine {
namespace {

// By pad button number; the d-pad and the stick are alike on every pad.
// PlayStation's face buttons are its symbols: cross, circle, square, triangle.
constexpr std::array<std::string_view, 21> kXbox = {
    "A", "B", "X", "Y", "Back",  "Guide",   "Start",   "LS",      "RS",      "LB",      "RB",
    "",  "",  "",  "",  "Share", "Paddle1", "Paddle2", "Paddle3", "Paddle4", "Touchpad"};
constexpr std::array<std::string_view, 21> kPlayStation = {
    "\u2715", "\u25CB", "\u25A1",  "\u25B3",  "Share",   "PS",      "Options",
    "L3",     "R3",     "L1",      "R1",      "",        "",        "",
    "",       "Mic",    "Paddle1", "Paddle2", "Paddle3", "Paddle4", "Touchpad"};
// SDL is asked for the buttons by place, so the bottom one (the game's A)
// is the one Nintendo marks B.
constexpr std::array<std::string_view, 21> kNintendo = {
    "B", "A", "Y", "X", "Minus",   "Home",    "Plus",    "LS",      "RS",      "L",       "R",
    "",  "",  "",  "",  "Capture", "Paddle1", "Paddle2", "Paddle3", "Paddle4", "Touchpad"};

constexpr std::string_view kTriggers[3][2] = {{"LT", "RT"}, {"L2", "R2"}, {"ZL", "ZR"}};
constexpr std::string_view kStyleNames[] = {"Xbox", "PlayStation", "Nintendo"};

}  // namespace

std::string padButtonLabel(PadStyle style, int code) {
    const std::string_view name = padButtonName(code);
    if (name.empty()) return {};
    const auto s = static_cast<std::size_t>(style);
    if (name == "PadLT") return std::string(kTriggers[s][0]);
    if (name == "PadRT") return std::string(kTriggers[s][1]);
    if (name.starts_with("PadStick")) return "Stick " + std::string(name.substr(8));
    if (name == "PadUp" || name == "PadDown" || name == "PadLeft" || name == "PadRight")
        return "D-pad " + std::string(name.substr(3));
    const auto& labels = style == PadStyle::PlayStation ? kPlayStation
                         : style == PadStyle::Nintendo  ? kNintendo
                                                        : kXbox;
    const auto i = static_cast<std::size_t>(code);
    return i < labels.size() ? std::string(labels[i]) : std::string(name.substr(3));
}

std::string_view padStyleName(PadStyle style) {
    return kStyleNames[static_cast<std::size_t>(style)];
}

bool padStyleFromName(std::string_view name, PadStyle& style) {
    for (std::size_t i = 0; i < std::size(kStyleNames); ++i)
        if (kStyleNames[i] == name) {
            style = static_cast<PadStyle>(i);
            return true;
        }
    return false;
}

}  // namespace engine
