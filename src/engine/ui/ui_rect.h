#pragma once

#include <glm/glm.hpp>

#include "engine/core/describe.h"

namespace engine {

// Placement of a UI element inside its parent's rectangle (or the canvas):
// anchors (0..1 of the parent), a position relative to the anchors' point and
// a size, in design pixels.
class UIRect : public Component {
    BB_COMPONENT(UIRect)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    };
    // The rectangle on the canvas, in design pixels, y up, origin bottom left.
    Box canvasBox() const;
};

// Root of a UI tree: a design-size canvas drawn over the world.
class Canvas : public Component {
    BB_COMPONENT(Canvas)
public:
    glm::vec2 size{1920.0f, 1080.0f};
    int sortOrder = 0;
};

}  // namespace engine
