/*
 * Runs the logo as one routine: a delay, animation and sound together, a second wait, then the
 * next scene. Animator and sound are each optional, and leaving one out does not alter the timing.
 */
#include "menus/Logo_Manager.h"

#include "engine/content/scene_loader.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

void Logo_Manager::describe(engine::TypeBuilder<Logo_Manager>& t) {
    t.section("LOGO");
    t.field("animator", &Logo_Manager::animator);
    t.field("duration", &Logo_Manager::duration).unit("s");
    t.field("audioSource", &Logo_Manager::audioSource);
    t.field("scenetoload", &Logo_Manager::scenetoload);
}

void Logo_Manager::onStart() {
    startRoutine(ShowLogo());
}

engine::Routine Logo_Manager::ShowLogo() {
    co_await engine::Seconds(kDelay);
    if (auto* a = animator.get()) a->play("intro_logo");
    if (auto* sound = audioSource.get()) sound->play();
    // A wait of 0 would still last a frame: no duration loads at once.
    if (duration > 0) co_await engine::Seconds(duration);
    // Goes straight to the scene loader, so the loading manager's stored type and name stay
    // untouched.
    world().system<engine::SceneLoader>().loadScene(scenetoload);
}
