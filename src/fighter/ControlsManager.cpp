#include "fighter/ControlsManager.h"

#include "common/SingletonRegistration.h"
#include "engine/core/world.h"

engine::Ref<ControlsManager> ControlsManager::Instance;

void ControlsManager::describe(engine::TypeBuilder<ControlsManager>& t) {
    t.field("ControlsMobile", &ControlsManager::ControlsMobile);
    t.runtime("Z", &ControlsManager::Z);
    t.runtime("X", &ControlsManager::X);
    t.runtime("N", &ControlsManager::N);
    t.runtime("M", &ControlsManager::M);
    t.runtime("SpaceBar", &ControlsManager::SpaceBar);
    t.operation("Clear", &ControlsManager::Clear);
}

void ControlsManager::onCreate() {
    RegisterSingleton(Instance, *this, DuplicateRemoval::ComponentOnly);
}

void ControlsManager::onUpdate() {
    const engine::Input& in = world().input();
    if (ControlsMobile) {
        Z = in.buttonDown("HPLeft");
        X = in.buttonDown("LPLeft");
        N = in.buttonDown("LPRight");
        M = in.buttonDown("HPRight");
        SpaceBar = in.button("SpaceBar");
    } else {
        Z = in.keyDown("Z");
        X = in.keyDown("X");
        N = in.keyDown("N");
        M = in.keyDown("M");
        SpaceBar = in.key("Space");
    }
}

void ControlsManager::Clear() {
    Z = X = N = M = SpaceBar = false;
}

ControlsManager* ControlsManager::For(const engine::Component& reader) {
    ControlsManager* controls = Instance.get();
    if (!controls || controls->isDestroying())
        reader.sceneError("ControlsManager", "the scene has no ControlsManager; input is not read");
    return controls && !controls->isDestroying() ? controls : nullptr;
}
