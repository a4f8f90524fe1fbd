/*
 * Registers the sprite file loader first, then adds the component types to the registry one by
 * one. A new drawing component needs its own add line here.
 */
#include "engine/render/render_types.h"

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/render/hit_stop.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
    registerSpriteLoader();
    registry.add<SpriteRenderer>();
    registry.add<ParticleEffect>();
    registry.add<TextRenderer>();
    registry.add<HitStop>();
    registry.add<Camera>();
    registry.add<CameraImpulseSource>();
}

}  // namespace engine
