#pragma once

#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// An image asset: an SVG or PNG file, its size in pixels, the pivot (0..1
// from the bottom left) and how many pixels make one world unit.
//
// Pivot and pixelsPerUnit come from an optional sidecar file next to the
// image, named after it plus ".json" ("boss/head.svg.json"):
//   {"pivot": [0.5, 0.0], "pixelsPerUnit": 1}
// Both keys are optional; without a sidecar the pivot is the centre and one
// pixel is one world unit (a design pixel).
struct Sprite {
    std::string file;      // resolved path on disk
    glm::vec2 size{0.0f};  // pixels
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 1.0f;  // world units are design pixels

    // Size in world units.
    glm::vec2 worldSize() const { return size / pixelsPerUnit; }
};

// Reads an image's size without decoding it: a PNG's IHDR header, an SVG
// root element's width and height (or its viewBox); then the sidecar. False
// with `error` naming the file when either is missing, of another kind or
// broken.
bool readSpriteFile(const std::filesystem::path& path, Sprite& sprite, std::string& error);

// Lets AssetStore load Sprite assets from SVG and PNG files.
void registerSpriteLoader();

}  // namespace engine
