#pragma once

#include <string>

#include "engine/core/describe.h"
#include "engine/render/sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A UI picture. With a fill method, only `fillAmount` (0..1) of it shows:
// from the left (horizontal), the bottom (vertical) or clockwise from the
// top (radial); fillOrigin 1 starts from the other side (right, top, or
// counter-clockwise from the top).
// What the UI draws: images and texts. One base so the overlay finds them in
// scene order without testing every component.
class Canvas;
class UIGraphic : public Component {
public:
    // The canvas it draws on (nearest above it), looked up again only after
    // the world's objects change.
    const Canvas* canvas() const;

private:
    mutable const Canvas* canvas_ = nullptr;
    mutable std::uint64_t canvasVersion_ = ~std::uint64_t{0};
};

class UIImage : public UIGraphic {
    BB_COMPONENT(UIImage)
public:
    Asset<Sprite> sprite;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool raycastTarget = true;  // takes pointer presses (and blocks those below)

    // Clamped to 0..1; a value that is not a number counts as 0.
    void setFillAmount(float amount);
    // fillAmount as drawn: clamped, even when a scene set it out of range.
    float shownFill() const;
};

// A UI text, drawn with the system font.
class UIText : public UIGraphic {
    BB_COMPONENT(UIText)
public:
    std::string text;
    float fontSize = 48.0f;
    Color color;
    int alignment = 1;  // 0 left, 1 centre, 2 right

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace engine

BB_ENUM_NAMES(engine::FillMethod, "None", "Horizontal", "Vertical", "Radial");
