/*
 * Computes where a UI element lies on its canvas from anchors, pivot, size and the scales above
 * it. links() finds and keeps the nearest canvas or rectangle above, and place() follows those
 * links upwards, laying out each box unscaled and carrying the scaling along as a separate map.
 * The public queries apply that map at the end. Nothing of the layout itself is stored, so a
 * changed field or local position shows at the next call.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/describe.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

// An element's rectangle before its own and its ancestors' scaling, and the
// map (canvas = scale * p + shift) that those scalings make.
struct Placement {
    UIRect::Box box;
    glm::vec2 pivot{0.0f};  // unscaled point the element scales about
    glm::vec2 scale{1.0f};
    glm::vec2 shift{0.0f};
    glm::vec2 parentScale{1.0f};
    glm::vec2 toCanvas(glm::vec2 p) const { return scale * p + shift; }
};

Placement place(const UIRect& rect) {
    const UIRect::Links& links = rect.links();
    // An object that is itself a canvas fills it from (0, 0) with scale 1; its anchors, local
    // position and scale, and whatever lies above it play no part.
    if (links.ownCanvas) return {{glm::vec2(0.0f), links.ownCanvas->size}, glm::vec2(0.0f)};
    Placement parent;
    if (links.parentCanvas)
        parent.box = {glm::vec2(0.0f), links.parentCanvas->size};
    else if (links.parentRect)
        parent = place(*links.parentRect);
    else
        parent.box = {glm::vec2(0.0f), kDesignCanvasSize};

    const SceneObject& object = rect.object();
    const UIRect::Box& p = parent.box;
    const glm::vec2 span = p.max - p.min;
    // On one axis, with a parent from 0 to 1920, anchors 0.25 and 0.75, size 20 and pivot 0.5:
    // aMin is 480, aMax 1440, the size 980, the pivot 960, and the box runs from 470 to 1450.
    const glm::vec2 aMin = p.min + rect.anchorMin * span;
    const glm::vec2 aMax = p.min + rect.anchorMax * span;
    const glm::vec2 size = (aMax - aMin) + rect.size;
    const glm::vec2 local = glm::vec2(object.localPosition());
    const glm::vec2 pivot = glm::mix(aMin, aMax, rect.pivot) + rect.anchoredPosition + local;

    Placement out;
    out.box.min = pivot - rect.pivot * size;
    out.box.max = out.box.min + size;
    out.pivot = pivot;
    out.parentScale = parent.scale;
    // Scaling about the pivot, then the parents' map.
    const glm::vec2 s = glm::vec2(object.localScale());
    out.scale = parent.scale * s;
    // The shift keeps the pivot in place. With pivot 960, s = 2 and an unscaled parent it is 960 -
    // 1920 = -960, so 960 maps to itself and 1010 maps to 1060.
    out.shift = parent.scale * (pivot - s * pivot) + parent.shift;
    return out;
}

}  // namespace

const UIRect::Links& UIRect::links() const {
    const World* w = object().world();
    const std::uint64_t version = w ? w->structureVersion() : 0;
    if (w && version == linksVersion_) return links_;
    linksVersion_ = version;
    links_ = {};
    links_.ownCanvas = object().getComponent<Canvas>();
    // Objects with neither in between do not move the layout.
    for (const SceneObject* o = object().parent(); o; o = o->parent()) {
        // The canvas is tested first, so a parent object with both components counts as a canvas.
        // At most one of the two parent links is set.
        if ((links_.parentCanvas = o->getComponent<Canvas>())) break;
        if ((links_.parentRect = o->getComponent<UIRect>())) break;
    }
    return links_;
}

UIRect::Box UIRect::canvasBox() const {
    const Placement pl = place(*this);
    const glm::vec2 a = pl.toCanvas(pl.box.min);
    const glm::vec2 b = pl.toCanvas(pl.box.max);
    // A negative scale swaps the corners; sorting them again keeps min below max, which
    // Box::contains() relies on.
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 UIRect::canvasScale() const {
    return place(*this).scale;
}

glm::vec2 UIRect::canvasPivot() const {
    const Placement pl = place(*this);
    return pl.toCanvas(pl.pivot);
}

void UIRect::movePivotTo(glm::vec2 canvasPoint) {
    const Placement pl = place(*this);
    // The pivot moves with anchoredPosition through the parents' scaling only.
    if (pl.parentScale.x == 0.0f || pl.parentScale.y == 0.0f) return;
    // The element's own scale cancels out at its pivot, so only the parents' scale is divided
    // away: under a parent scale of 2, a canvas distance of 30 adds 15.
    anchoredPosition += (canvasPoint - pl.toCanvas(pl.pivot)) / pl.parentScale;
}

const Canvas* canvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* canvas = o->getComponent<Canvas>()) return canvas;
    return nullptr;
}

void UIRect::describe(TypeBuilder<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin);
    t.field("anchorMax", &UIRect::anchorMax);
    t.field("anchoredPosition", &UIRect::anchoredPosition);
    t.field("size", &UIRect::size);
    t.field("pivot", &UIRect::pivot);
}

void Canvas::onCreate() {
    installUiOverlay(world());
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("size", &Canvas::size);
    t.field("sortOrder", &Canvas::sortOrder);
    t.field("followsTextSize", &Canvas::followsTextSize);
}

}  // namespace engine
