/*
 * Lists the sprite component's fields for scene files and ties the component to the drawing
 * service.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("flash", &SpriteRenderer::flash);
}

// Asking for the RenderSystem gives a world that holds a sprite the service that draws it.
void SpriteRenderer::onCreate() {
    if (World* w = object().world()) w->system<RenderSystem>();
}

}  // namespace engine
