#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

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
    explicit UIOverlaySystem(World& world) {
        world.system<RenderSystem>().addOverlayBuilder(
            [](World& w, DrawList& list) { appendUiOverlay(w, list); });
    }
};

}  // namespace

void appendUiOverlay(const World& world, DrawList& list) {
    const std::size_t first = list.overlay.size();
    // Each object draws its image, then its text; objects in scene order.
    const auto& graphics = world.components<UIGraphic>();
    const SceneObject* previous = nullptr;
    std::uint32_t sceneOrder = 0;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const SceneObject& o = graphics[i]->object();
        if (&o == previous) continue;
        previous = &o;
        ++sceneOrder;
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        const auto* image = o.getComponent<UIImage>();
        const auto* text = o.getComponent<UIText>();
        const bool drawImage = image && image->enabled();
        const bool drawText = text && text->enabled();
        if (!drawImage && !drawText) continue;
        const Canvas* canvas = graphics[i]->canvas();
        if (!canvas) continue;
        const auto* rect = o.getComponent<UIRect>();
        const UIRect::Box box =
            rect ? rect->canvasBox() : UIRect::Box{glm::vec2(0.0f), canvas->size};
        DrawItem base;
        base.transform = glm::translate(glm::mat4(1.0f), glm::vec3(box.min, 0.0f));
        base.size = box.max - box.min;
        base.pivot = glm::vec2(0.0f);
        base.sortingOrder = canvas->sortOrder;
        base.sceneOrder = sceneOrder * 2;
        if (drawImage) {
            DrawItem& it = list.overlay.emplace_back(base);
            it.kind = DrawKind::Image;
            it.sprite = image->sprite.get();
            it.color = image->color;
            it.fill = toDrawFill(image->fillMethod);
            it.fillAmount = image->shownFill();
            it.fillOrigin = image->fillOrigin;
        }
        if (drawText) {
            DrawItem& it = list.overlay.emplace_back(base);
            it.kind = DrawKind::Text;
            it.sceneOrder = sceneOrder * 2 + 1;
            it.color = text->color;
            it.text = text->text;
            it.fontSize = text->fontSize;
            it.alignment = text->alignment;
        }
    }
    // sceneOrder is unique: a plain sort keeps the order and, unlike
    // std::stable_sort, needs no buffer each frame.
    std::sort(list.overlay.begin() + static_cast<std::ptrdiff_t>(first), list.overlay.end(),
              [](const DrawItem& a, const DrawItem& b) {
                  return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                          : a.sceneOrder < b.sceneOrder;
              });
}

void installUiOverlay(World& world) {
    world.system<UIOverlaySystem>();
}

}  // namespace engine
