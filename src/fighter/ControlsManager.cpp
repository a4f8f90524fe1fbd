#include "fighter/ControlsManager.h"

#include "common/SingletonRegistration.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

engine::Ref<ControlsManager> ControlsManager::Instance;

void ControlsManager::describe(engine::TypeBuilder<ControlsManager>& t) {
    t.field("ControlsMobile", &ControlsManager::ControlsMobile);
    t.field("followLastInput", &ControlsManager::followLastInput);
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

namespace {

constexpr const char* kButtons[] = {"HPLeft", "LPLeft", "LPRight", "HPRight", "SpaceBar"};
constexpr const char* kKeys[] = {"Z", "X", "N", "M", "Space"};

template <class Pressed>
bool anyDown(const char* const (&names)[5], Pressed pressed) {
    for (const char* n : names)
        if (pressed(n)) return true;
    return false;
}

}  // namespace

void ControlsManager::onUpdate() {
    const engine::Input& in = world().input();
    if (followLastInput) {
        // Still one source per frame: the switch happens before sampling.
        if (anyDown(kButtons, [&](const char* n) { return in.buttonDown(n); }))
            ControlsMobile = true;
        else if (anyDown(kKeys, [&](const char* n) { return in.keyDown(n); }))
            ControlsMobile = false;
    }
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
