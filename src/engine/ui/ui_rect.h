#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {

class Canvas;

// Placement of a UI element inside its parent's rectangle (or the canvas):
// anchors (0..1 of the parent), a position relative to the anchors' point and
// a size, in design pixels.
//
// With anchorMin == anchorMax `size` is the element's size; with separated
// anchors it is added to the span between them (0 fills the span exactly).
// The pivot (0..1 of the element) sits at the anchors' point (interpolated
// by the pivot) plus anchoredPosition. The object's local x-y position adds
// to anchoredPosition and its local x-y scale scales the element and its
// children about the pivot, so animation clips that key position and scale
// move UI too; rotation is not applied. A parent without a UIRect passes its
// own parent's rectangle through; outside any canvas the design canvas
// (1920x1080) is the parent.
class UIRect : public Component {
    BB_COMPONENT(UIRect)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};  // px
    glm::vec2 size{100.0f, 100.0f};    // px
    glm::vec2 pivot{0.5f, 0.5f};

    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool contains(glm::vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        bool operator==(const Box&) const = default;
    };
    // The rectangle on the canvas, in design pixels, y up, origin bottom left.
    Box canvasBox() const;
    // Where the pivot lies on the canvas.
    glm::vec2 canvasPivot() const;
    // The product of this element's and its parents' scales (texts grow and
    // shrink with it).
    glm::vec2 canvasScale() const;
    // Sets anchoredPosition so that the pivot lies on `canvasPoint` (moving a
    // marker onto another element); nothing when a parent is scaled to 0.
    void movePivotTo(glm::vec2 canvasPoint);

    // The nearest canvas or rectangle above this one, looked up again only
    // after the world's objects change (layout runs every frame).
    struct Links {
        const Canvas* ownCanvas = nullptr;
        const Canvas* parentCanvas = nullptr;
        const UIRect* parentRect = nullptr;
    };
    const Links& links() const;

    // While one is alive no layout changes (the UI's draw list is being
    // built): each element is placed at most once in it, however many of
    // its children ask. Outside one every call checks what the box depends on.
    class LayoutPass {
    public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;

    private:
        std::uint64_t previous_;
    };

private:
    // The rectangle before this element's and its parents' scaling, and the
    // map (canvas = scale * p + shift) those scalings make.
    struct Placement {
        Box box;
        glm::vec2 pivot{0.0f};  // unscaled point the element scales about
        glm::vec2 scale{1.0f};
        glm::vec2 shift{0.0f};
        glm::vec2 parentScale{1.0f};
        glm::vec2 toCanvas(glm::vec2 p) const { return scale * p + shift; }
    };
    // Everything a placement is worked out from.
    struct Inputs {
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, anchoredPosition{0.0f}, size{0.0f}, pivot{0.0f};
        glm::vec2 localPosition{0.0f}, localScale{0.0f};
        glm::vec2 canvasSize{0.0f};
        const void* parent = nullptr;    // the canvas or rectangle placed in
        std::uint64_t parentPlaced = 0;  // that rectangle's placedId_
        bool operator==(const Inputs&) const = default;
    };
    // Worked out again only when one of its inputs changed.
    const Placement& placement() const;

    mutable Links links_;
    mutable std::uint64_t linksVersion_ = ~std::uint64_t{0};
    mutable Placement placed_;
    mutable Inputs placedFrom_;
    mutable std::uint64_t placedId_ = 0;      // new each time placed_ changes; 0: never placed
    mutable std::uint64_t placedInPass_ = 0;  // the layout pass that last checked it
};

// Root of a UI tree: a design-size canvas drawn over the world, its box
// (0, 0)-(size). Higher sortOrder draws later and takes pointers first.
class Canvas : public Component {
    BB_COMPONENT(Canvas)
public:
    glm::vec2 size{1920.0f, 1080.0f};
    int sortOrder = 0;
    // Its texts grow with the player's text size (RenderSystem::textScale);
    // off for a canvas that sizes its texts by a setting of its own.
    bool followsTextSize = true;

protected:
    // Has the renderer draw the UI from now on.
    void onCreate() override;
};

// The nearest canvas on the object or its ancestors; nullptr outside any.
const Canvas* canvasOf(const SceneObject& object);

// The design canvas size, used outside any canvas.
inline constexpr glm::vec2 kDesignCanvasSize{1920.0f, 1080.0f};

}  // namespace engine
