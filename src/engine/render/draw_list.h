#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/render/sprite.h"

namespace engine {

// The smallest UI letters a text is shrunk to so that it fits its box, in
// design pixels (12 window pixels on a 667x375 phone); a text made smaller
// than this by its content keeps its own size.
inline constexpr float kReadableFontSize = 36.0f;

// The smallest size a UI text shown at `fontSize` may be drawn at to fit its
// box, in design pixels: the readable minimum, or its own size before the
// player's text size grew it when that is smaller.
inline float readableFontSize(float fontSize, float baseFontSize) {
    const float own = baseFontSize > 0 && baseFontSize < fontSize ? baseFontSize : fontSize;
    return own < kReadableFontSize ? own : kReadableFontSize;
}

class World;

enum class DrawKind { Sprite, Particle, Image, Text };
// How much of an Image shows (see UIImage): the backend crops by it.
enum class DrawFill { None, Horizontal, Vertical, Radial };

// One thing to draw: a quad of `size` around `pivot`, placed by `transform`
// (object to world for world items; to canvas design pixels for overlay
// items), tinted by `color`.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    // The image, or null for a plain quad in `color` (particles without a
    // sprite). Points into the asset store: valid while the frame's list is.
    const Sprite* sprite = nullptr;
    glm::mat4 transform{1.0f};
    glm::vec2 size{0.0f};  // world units (design pixels)
    glm::vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    Color color;
    int sortingOrder = 0;
    std::uint32_t sceneOrder = 0;  // place in the scene walk, for stable order

    // Overlay items (UI) only.
    DrawFill fill = DrawFill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    // Texts (UI, and world texts: their box is `size`, wrapped to its width).
    std::string text;
    float fontSize = 0;
    // UI texts: the size before the player's text size scaled it. A text
    // wider than its box is drawn smaller, down to this size when the player
    // grew it, and never below the readable minimum (readableFontSize).
    float baseFontSize = 0;
    int alignment = 1;
    float outline = 0;  // UI texts: a dark edge round the letters, design pixels

    // The quad's corners in world (or canvas) space, in the order of the
    // image's corners bottom-left, bottom-right, top-right, top-left: a flip
    // mirrors the image about its pivot.
    std::array<glm::vec2, 4> corners() const;
};

// What the camera shows: its centre (position plus shake), size in world
// units and the clear colour. Without a camera: the origin, 1920×1080.
struct CameraView {
    glm::vec2 position{0.0f};
    glm::vec2 shake{0.0f};
    glm::vec2 size{1920.0f, 1080.0f};
    Color background{0.05f, 0.05f, 0.08f, 1.0f};
    bool hasCamera = false;

    glm::vec2 center() const { return position + shake; }
};

// Everything one frame draws, back to front:
// - `items`: the world, seen by `camera`: sprites, particles and texts ordered by
//   sortingOrder, equal orders in scene order (active scene, then the
//   persistent one; depth-first, parents before children, components in
//   object order); an effect's particles oldest first, in the effect's place.
// - `overlay`: drawn after the world in canvas design pixels, in list order,
//   without the camera: the UI appends its items here (RenderSystem hooks).
// The vectors keep their storage from frame to frame; overlay items are
// reused in place (so their texts keep theirs): builders take them with
// addOverlay(), and endOverlay() drops the ones this frame did not use.
struct DrawList {
    CameraView camera;
    std::vector<DrawItem> items;
    std::vector<DrawItem> overlay;

    void clear() {
        camera = {};
        items.clear();
        overlayUsed_ = 0;
    }
    // A fresh overlay item at the end of this frame's overlay.
    DrawItem& addOverlay();
    std::size_t overlayUsed() const { return overlayUsed_; }
    void endOverlay() { overlay.resize(overlayUsed_); }

    // Puts items[first, last), added in scene order, in drawing order: by
    // sortingOrder, equal orders as they were added. Sorts small keys and
    // then moves each item at most once, instead of sorting the items.
    void sortRange(std::vector<DrawItem>& items, std::size_t first, std::size_t last);

private:
    std::size_t overlayUsed_ = 0;
    std::vector<std::uint64_t> keys_;  // sortingOrder, then place in the range
};

// Rebuilds `list` from the world's active sprites, particles and first
// active camera (its world items only; the overlay is left empty).
void buildDrawList(const World& world, DrawList& list);

}  // namespace engine
