/*
 * Feeds the interface into the frame's draw list as overlay items. installUiOverlay asks the world
 * for a small system whose constructor registers a builder with the RenderSystem; that builder
 * calls appendUiOverlay, which makes one item per visible image or text and then sorts the items
 * it added.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// None, and a value outside the enum, reach the final return.
DrawFill toDrawFill(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return DrawFill::Horizontal;
        case FillMethod::Vertical:
            return DrawFill::Vertical;
        case FillMethod::Radial:
            return DrawFill::Radial;
        case FillMethod::None:
            break;
    }
    return DrawFill::None;
}

// Registers the overlay builder once, when the world first asks for it.
class UIOverlaySystem : public FrameSystem {
public:
    // The returned id is dropped, so this class never removes the builder again.
    explicit UIOverlaySystem(World& world) {
        world.system<RenderSystem>().addOverlayBuilder(
            [](World& w, DrawList& list) { appendUiOverlay(w, list); });
    }
};

}  // namespace

void appendUiOverlay(const World& world, DrawList& list) {
    // Other builders may have added items already; remembering the start keeps the sort below off
    // them.
    const std::size_t first = list.overlayUsed();
    // Nothing moves while the list is made: each box is checked once.
    const UIRect::LayoutPass pass;
    const float flash = flashScale(world);
    const float letters = textScale(world);
    // Every text is drawn in the player's language.
    const auto* words = world.findSystem<Translation>();
    // Images and texts in scene order (an object's own in component order).
    const auto& graphics = world.components<UIGraphic>();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const UIGraphic& g = *graphics[i];
        const SceneObject& o = g.object();
        if (!g.enabled() || g.isDestroying() || !o.activeInHierarchy() || o.isDestroying())
            continue;
        const Canvas* canvas = g.canvas();
        if (!canvas) continue;
        const UIRect* rect = g.rect();
        // A graphic without a UIRect covers its whole canvas, from the origin to the canvas size.
        const UIRect::Box box =
            rect ? rect->canvasBox() : UIRect::Box{glm::vec2(0.0f), canvas->size};
        DrawItem& it = list.addOverlay();
        it.transform = glm::translate(glm::mat4(1.0f), glm::vec3(box.min, 0.0f));
        it.size = box.max - box.min;
        it.pivot = glm::vec2(0.0f);
        it.sortingOrder = canvas->sortOrder;
        // The index settles ties between equal sort orders. Skipped graphics leave gaps, which do
        // no harm as only the order counts.
        it.sceneOrder = static_cast<std::uint32_t>(i);
        if (g.graphicKind() == UIGraphic::Kind::Image) {
            const auto& image = static_cast<const UIImage&>(g);
            it.kind = DrawKind::Image;
            it.sprite = image.sprite.get();
            it.color = image.color;
            if (image.flash) it.color.a *= flash;
            it.fill = toDrawFill(image.fillMethod);
            it.fillAmount = image.shownFill();
            it.fillOrigin = image.fillOrigin;
        } else {
            // Whatever is not an Image is cast to UIText, so a new graphic kind needs its own
            // branch before this one.
            const auto& text = static_cast<const UIText&>(g);
            it.kind = DrawKind::Text;
            it.color = text.color;
            it.text = words ? words->text(text.text) : text.text;
            // A badge scaled to nothing shows no text either.
            it.baseFontSize = text.fontSize * (rect ? std::abs(rect->canvasScale().y) : 1.0f);
            // A 24 unit text under a canvas scale of 0.5 has a base size of 12; at a text scale of
            // 1.5 it draws at 18, or stays at 12 on a canvas that does not follow the setting. The
            // abs above keeps a mirrored element's size positive.
            it.fontSize = it.baseFontSize * (canvas->followsTextSize ? letters : 1.0f);
            it.alignment = text.alignment;
            it.outline = text.outline;
        }
    }
    list.sortRange(list.overlay, first, list.overlayUsed());
}

void installUiOverlay(World& world) {
    world.system<UIOverlaySystem>();
}

}  // namespace engine
