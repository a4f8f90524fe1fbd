/*
 * Applies the application-wide settings on creation, then starts the fade as a routine; leaving
 * the scene waits for a call to StartMenu.
 */
#include "menus/Intro.h"

#include "engine/animation/animator.h"
#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "menus/ChangeScreen.h"

void Intro::describe(engine::TypeBuilder<Intro>& t) {
    t.operation("StartMenu", &Intro::StartMenu);
}

void Intro::onCreate() {
    world().app().setTargetFrameRate(kFrameRate);
    world().app().setSleepTimeout(engine::Application::kNeverSleep);
}

void Intro::onStart() {
    startRoutine(FadeOut());
}

engine::Routine Intro::FadeOut() {
    // The fade begins a tenth of a second after start; the animator is looked up only then, and
    // its absence is reported without stopping the intro.
    co_await engine::Seconds(0.1);
    if (auto* animator = object().getComponent<engine::Animator>())
        animator->play("Fade_out");
    else
        sceneError("Animator", "the intro has no Animator: its fade does not play");
}

void Intro::StartMenu() {
    // Despite the method's name, the next screen is the logo.
    ChangeScreen(*this, SceneType::logo);
}
