/*
 * Passes shake requests from any component on to the rig's impulse source, reached through the
 * shared Instance.
 */
#include "presentation/CameraManager.h"

#include "common/SingletonRegistration.h"
#include "engine/core/describe.h"

engine::Ref<CameraManager> CameraManager::Instance;

void CameraManager::describe(engine::TypeBuilder<CameraManager>& t) {
    t.section("CAMERA");
    t.field("animator", &CameraManager::animator);
    t.required("impulseSource", &CameraManager::impulseSource, "the screen does not shake");
    t.operation("Shake", &CameraManager::Shake);
}

void CameraManager::onCreate() {
    // Asks for ComponentOnly removal, so a duplicate concerns this component and not the object it
    // sits on.
    RegisterSingleton(Instance, *this, DuplicateRemoval::ComponentOnly);
}

void CameraManager::Shake(float force) {
    if (!impulseSource) return;
    impulseSource->generateImpulse(force);
}
