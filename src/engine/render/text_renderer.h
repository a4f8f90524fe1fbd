#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/render/world_drawable.h"

namespace engine {

// A text in the world (a speech bubble's words): drawn with the system font
// at its object's world transform, centred on the object, in a box of `size`
// world units that the backend wraps long lines to. The object's scale
// scales the letters and the box; rotation turns them. Sorted with sprites by
// sortingOrder, equal orders in scene order. Empty text: nothing drawn.
class TextRenderer : public WorldDrawable {
    BB_COMPONENT(TextRenderer)
public:
    TextRenderer() : WorldDrawable(Kind::Text) {}
    std::string text;
    float fontSize = 48.0f;          // world units
    glm::vec2 size{400.0f, 200.0f};  // world units
    Color color;
    int alignment = 1;  // 0 left, 1 centre, 2 right
    int sortingOrder = 0;

    void setText(std::string value) { text = std::move(value); }

protected:
    void onCreate() override;
};

}  // namespace engine
