#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Pixel sizes read from the start of an image file's bytes. nullopt with
// `error` saying what is wrong (without the file name).
//
// An SVG's size is at most kMaxSvgSide a side: it is drawn at the size it
// shows, and a larger one (width="1e30") only overflows what is worked out
// from it.
constexpr float kMaxSvgSide = 65536;  // pixels
std::optional<glm::vec2> pngSize(std::string_view bytes, std::string& error);
std::optional<glm::vec2> svgSize(std::string_view text, std::string& error);

}  // namespace engine
