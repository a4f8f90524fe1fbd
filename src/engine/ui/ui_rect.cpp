/*
 * Works out where a UI element lies on its canvas from its anchors, size, pivot and local
 * transform, asking the parent rectangle first, up to the nearest canvas. Each element keeps its
 * last placement with the inputs it came from and computes it again only when they differ. A
 * placement number tells children that their parent moved, and a layout pass skips even the
 * comparison.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/describe.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {

// Per thread: a world and its UI live on one.
thread_local std::uint64_t currentPass = 0;  // 0: no layout pass
thread_local std::uint64_t lastPass = 0;
thread_local std::uint64_t lastPlacedId = 0;

}  // namespace

// The outer pass is put back on destruction, so passes may nest. An inner pass has a number of its
// own, so elements are checked again in it.
UIRect::LayoutPass::LayoutPass() : previous_(currentPass) {
    currentPass = ++lastPass;
}

UIRect::LayoutPass::~LayoutPass() {
    currentPass = previous_;
}

const UIRect::Placement& UIRect::placement() const {
    // Within a pass the inputs are not compared again, so a field changed after this element was
    // placed does not show until the pass ends.
    if (placedId_ != 0 && currentPass != 0 && placedInPass_ == currentPass) return placed_;
    const Links& l = links();
    const SceneObject& object = this->object();
    Inputs in;
    in.anchorMin = anchorMin;
    in.anchorMax = anchorMax;
    in.anchoredPosition = anchoredPosition;
    in.size = size;
    in.pivot = pivot;
    in.localPosition = glm::vec2(object.localPosition());
    in.localScale = glm::vec2(object.localScale());
    const Placement* parentPlacement = nullptr;
    if (const Canvas* canvas = l.ownCanvas ? l.ownCanvas : l.parentCanvas) {
        in.canvasSize = canvas->size;
        in.parent = canvas;
    } else if (l.parentRect) {
        // The parent is placed first because that may renew its placedId_, read just below. In the
        // other order a parent's move would be missed here.
        parentPlacement = &l.parentRect->placement();
        in.parent = l.parentRect;
        in.parentPlaced = l.parentRect->placedId_;
    } else {
        in.canvasSize = kDesignCanvasSize;
    }
    // Set before the comparison, so an unchanged element also takes the quick return for the rest
    // of the pass.
    placedInPass_ = currentPass;
    if (placedId_ != 0 && in == placedFrom_) return placed_;

    placedFrom_ = in;
    placedId_ = ++lastPlacedId;
    // An object with its own canvas fills it from (0, 0) at scale 1; its anchors and local
    // transform do not count.
    if (l.ownCanvas) {
        placed_ = {{glm::vec2(0.0f), in.canvasSize}, glm::vec2(0.0f)};
        return placed_;
    }
    Placement parent;
    if (parentPlacement)
        parent = *parentPlacement;
    else
        parent.box = {glm::vec2(0.0f), in.canvasSize};

    const UIRect::Box& p = parent.box;
    // On a parent 1920 wide, anchors 0.5, size 100 and pivot 0.5 give aMin = aMax = 960, box 100
    // and at 960, so the element spans 910 to 1010.
    const glm::vec2 span = p.max - p.min;
    const glm::vec2 aMin = p.min + in.anchorMin * span;
    const glm::vec2 aMax = p.min + in.anchorMax * span;
    const glm::vec2 box = (aMax - aMin) + in.size;
    const glm::vec2 at = glm::mix(aMin, aMax, in.pivot) + in.anchoredPosition + in.localPosition;

    Placement& out = placed_;
    out.box.min = at - in.pivot * box;
    out.box.max = out.box.min + box;
    out.pivot = at;
    out.parentScale = parent.scale;
    // Scaling about the pivot, then the parents' map.
    const glm::vec2 s = in.localScale;
    out.scale = parent.scale * s;
    // Keeps the pivot in place: at 960 with scale 2 and an unscaled parent the shift is -960, so
    // 960 stays 960 and 1010 goes to 1060.
    out.shift = parent.scale * (at - s * at) + parent.shift;
    return out;
}

const UIRect::Links& UIRect::links() const {
    const World* w = object().world();
    const std::uint64_t version = w ? w->structureVersion() : 0;
    if (w && version == linksVersion_) return links_;
    linksVersion_ = version;
    links_ = {};
    links_.ownCanvas = object().getComponent<Canvas>();
    // Objects with neither in between do not move the layout.
    for (const SceneObject* o = object().parent(); o; o = o->parent()) {
        // The canvas is tested first, so an object with both counts as a canvas.
        if ((links_.parentCanvas = o->getComponent<Canvas>())) break;
        if ((links_.parentRect = o->getComponent<UIRect>())) break;
    }
    return links_;
}

UIRect::Box UIRect::canvasBox() const {
    const Placement& pl = placement();
    const glm::vec2 a = pl.toCanvas(pl.box.min);
    const glm::vec2 b = pl.toCanvas(pl.box.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 UIRect::canvasScale() const {
    return placement().scale;
}

glm::vec2 UIRect::canvasPivot() const {
    const Placement& pl = placement();
    return pl.toCanvas(pl.pivot);
}

void UIRect::movePivotTo(glm::vec2 canvasPoint) {
    const Placement pl = placement();
    // The pivot moves with anchoredPosition through the parents' scaling only.
    if (pl.parentScale.x == 0.0f || pl.parentScale.y == 0.0f) return;
    // One unit of anchoredPosition moves the pivot by parentScale on the canvas: under a parent
    // scaled by 2, a move of 30 adds 15.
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
    t.field("anchoredPosition", &UIRect::anchoredPosition).unit("px");
    t.field("size", &UIRect::size).unit("px");
    t.field("pivot", &UIRect::pivot);
}

void Canvas::onCreate() {
    installUiOverlay(world());
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("size", &Canvas::size).unit("px");
    t.field("sortOrder", &Canvas::sortOrder);
    t.field("followsTextSize", &Canvas::followsTextSize);
}

}  // namespace engine
