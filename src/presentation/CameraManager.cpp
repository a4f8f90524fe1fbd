/*
 * Registers the camera component with the world, so that others reach it through Instance, and
 * turns each shake request into one impulse.
 */
#include "presentation/CameraManager.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

CameraManager* CameraManager::Instance(const engine::World& world) {
    return world.service<CameraManager>();
}

void CameraManager::describe(engine::TypeBuilder<CameraManager>& t) {
    t.section("CAMERA");
    t.field("animator", &CameraManager::animator);
    t.required("impulseSource", &CameraManager::impulseSource, "the screen does not shake");
    t.operation("Shake", &CameraManager::Shake);
}

void CameraManager::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::ComponentOnly);
}

// Without an impulse source the call does nothing, so a match's win sequence carries on unshaken.
void CameraManager::Shake(float force) {
    if (!impulseSource) return;
    impulseSource->generateImpulse(force);
}
