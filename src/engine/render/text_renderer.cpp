/*
 * Describes a text's fields and its SetText operation to the type system, and has each new text
 * ask its world for the render system that draws it.
 */
#include "engine/render/text_renderer.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void TextRenderer::describe(TypeBuilder<TextRenderer>& t) {
    t.field("text", &TextRenderer::text)
        .field("fontSize", &TextRenderer::fontSize)
        .unit("units")
        .field("size", &TextRenderer::size)
        .unit("units")
        .field("color", &TextRenderer::color)
        .field("alignment", &TextRenderer::alignment)
        .field("sortingOrder", &TextRenderer::sortingOrder);
    t.operation("SetText", &TextRenderer::setText);
}

void TextRenderer::onCreate() {
    // Only the asking matters; the returned system is not used.
    if (World* w = object().world()) w->system<RenderSystem>();
}

}  // namespace engine
