#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// An image asset: an SVG or PNG file, its size in pixels, the pivot (0..1
// from the bottom left) and how many pixels make one world unit.
struct Sprite {
    std::string file;       // resolved path on disk
    glm::vec2 size{0.0f};   // pixels
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 1.0f;  // world units are design pixels
};

}  // namespace engine
