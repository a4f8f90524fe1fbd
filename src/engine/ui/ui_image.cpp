/*
 * Finds and caches the canvas and rectangle each UI graphic draws with, keeps an image's shown
 * fill within 0..1, and registers the fields and operations of images and texts by name.
 */
#include "engine/ui/ui_image.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

void UIGraphic::refresh() const {
    const World* w = object().world();
    const std::uint64_t version = w ? w->structureVersion() : 0;
    // Outside a world no version tells of changes, so both lookups run on every call. In a world,
    // version_ starts at the highest value, which makes the first call look them up.
    if (w && version == version_) return;
    version_ = version;
    canvas_ = canvasOf(object());
    rect_ = object().getComponent<UIRect>();
}

const Canvas* UIGraphic::canvas() const {
    refresh();
    return canvas_;
}

const UIRect* UIGraphic::rect() const {
    refresh();
    return rect_;
}
namespace {
// 1.7 gives 1 and -0.2 gives 0.
float clampFill(float amount) {
    // Written so that NaN lands on 0.
    return amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}
}  // namespace

void UIImage::setFillAmount(float amount) {
    fillAmount = clampFill(amount);
}

float UIImage::shownFill() const {
    return clampFill(fillAmount);
}

void UIImage::describe(TypeBuilder<UIImage>& t) {
    t.field("sprite", &UIImage::sprite);
    t.field("color", &UIImage::color);
    t.field("fillMethod", &UIImage::fillMethod);
    // Bound to the member itself, so a value written through the field skips setFillAmount and is
    // clamped in shownFill.
    t.field("fillAmount", &UIImage::fillAmount);
    t.field("fillOrigin", &UIImage::fillOrigin);
    t.field("flash", &UIImage::flash);
    t.field("raycastTarget", &UIImage::raycastTarget);
    t.operation("SetFillAmount", &UIImage::setFillAmount);
}

void UIText::describe(TypeBuilder<UIText>& t) {
    t.field("text", &UIText::text);
    t.field("fontSize", &UIText::fontSize).unit("px");
    t.field("color", &UIText::color);
    t.field("alignment", &UIText::alignment);
    t.field("outline", &UIText::outline);
    t.operation("SetText", &UIText::setText);
}

}  // namespace engine
