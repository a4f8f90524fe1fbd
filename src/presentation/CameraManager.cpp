#include "presentation/CameraManager.h"

#include "common/SingletonRegistration.h"
#include "engine/core/describe.h"

engine::Ref<CameraManager> CameraManager::Instance;

void CameraManager::describe(engine::TypeBuilder<CameraManager>& t) {
    t.section("CAMERA");
    t.field("animator", &CameraManager::animator);
    t.field("impulseSource", &CameraManager::impulseSource);
    t.operation("Shake", &CameraManager::Shake);
}

void CameraManager::onCreate() {
    RegisterSingleton(Instance, *this, DuplicateRemoval::ComponentOnly);
}

void CameraManager::Shake(float force) {
    if (!impulseSource) {
        sceneError("impulseSource", "field 'impulseSource' is not set: the screen does not shake");
        return;
    }
    impulseSource->generateImpulse(force);
}
