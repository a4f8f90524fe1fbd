#pragma once

#include <string>

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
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
class UIRect;
class UIGraphic : public Component {
public:
    enum class Kind { Image, Text };
    explicit UIGraphic(Kind kind) : graphicKind_(kind) {}
    Kind graphicKind() const { return graphicKind_; }

    // The canvas it draws on (nearest above it) and its own rectangle,
    // looked up again only after the world's objects change.
    const Canvas* canvas() const;
    const UIRect* rect() const;

private:
    void refresh() const;

    Kind graphicKind_;
    mutable const Canvas* canvas_ = nullptr;
    mutable const UIRect* rect_ = nullptr;
    mutable std::uint64_t version_ = ~std::uint64_t{0};
};

class UIImage : public UIGraphic {
    BB_COMPONENT(UIImage)
public:
    UIImage() : UIGraphic(Kind::Image) {}
    Asset<Sprite> sprite;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool raycastTarget = true;  // takes pointer presses (and blocks those below)
    // A screen flash: drawn fainter as the player reduces motion.
    bool flash = false;

    // Clamped to 0..1; a value that is not a number counts as 0.
    void setFillAmount(float amount);
    // fillAmount as drawn: clamped, even when a scene set it out of range.
    float shownFill() const;
};

// A UI text, drawn with the system font.
class UIText : public UIGraphic {
    BB_COMPONENT(UIText)
public:
    UIText() : UIGraphic(Kind::Text) {}
    std::string text;
    float fontSize = 48.0f;  // px
    Color color;
    int alignment = 1;  // 0 left, 1 centre, 2 right
    // A dark edge round the letters, in design pixels (titles and banners
    // over busy art); 0 for none.
    float outline = 0.0f;

    void setText(std::string value) { text = std::move(value); }
};

}  // namespace engine

BB_ENUM_NAMES(engine::FillMethod, "None", "Horizontal", "Vertical", "Radial");
