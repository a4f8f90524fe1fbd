/*
 * Adds the presentation components to the given registry, the caption strip included; ShowPause is
 * a free function and needs no entry.
 */
#include "presentation/PresentationTypes.h"

#include "engine/core/describe.h"
#include "presentation/CameraManager.h"
#include "presentation/CaptionStrip.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"

void registerPresentationTypes(engine::TypeRegistry& registry) {
    registry.add<SFX_Manager>();
    registry.add<VFX_Manager>();
    registry.add<CameraManager>();
    registry.add<CaptionStrip>();
}
