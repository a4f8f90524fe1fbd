#include "common/TemplateCopy.h"

#include "engine/content/instantiate.h"

namespace {

// The world's own way of copying templates, if it was given one.
struct CustomCopier {
    TemplateCopier copier;
};

}  // namespace

engine::SceneObject* CopyTemplate(engine::World& world, engine::SceneObject& templ) {
    if (const TemplateCopier& custom = world.state<CustomCopier>().copier)
        return custom(world, templ);
    return engine::instantiate(world, templ, nullptr);
}

void SetTemplateCopier(engine::World& world, TemplateCopier copier) {
    world.state<CustomCopier>().copier = std::move(copier);
}
