/*
 * Sends template copies through a replaceable copier kept in a function-local static, falling back
 * to the engine's instantiate while that copier is empty.
 */
#include "common/TemplateCopy.h"

#include "engine/content/instantiate.h"

namespace {

TemplateCopier& customCopier() {
    static TemplateCopier copier;
    return copier;
}

}  // namespace

engine::SceneObject* CopyTemplate(engine::World& world, engine::SceneObject& templ) {
    if (customCopier()) return customCopier()(world, templ);
    return engine::instantiate(world, templ, nullptr);
}

void SetTemplateCopier(TemplateCopier copier) {
    customCopier() = std::move(copier);
}
