/*
 * Sets the time scale to 1 on start, fires the scene's start events, and turns the two button
 * calls into screen changes.
 */
#include "menus/SimpleMenuManager.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "menus/ChangeScreen.h"
#include "menus/LoadingManager.h"

void SimpleMenuManager::describe(engine::TypeBuilder<SimpleMenuManager>& t) {
    t.field("startaction", &SimpleMenuManager::startaction);
    t.field("namelevel", &SimpleMenuManager::namelevel);
    t.operation("StartGame", &SimpleMenuManager::StartGame);
    t.operation("BackMenu", &SimpleMenuManager::BackMenu);
}

void SimpleMenuManager::onStart() {
    // Set before the event list runs, so its actions start at normal speed even if the time scale
    // was left at 0.
    world().time().setTimeScale(1);
    startaction.invoke();
}

void SimpleMenuManager::StartGame() {
    // The name stays for later changes of type `game` (a replay).
    if (LoadingManager* manager = LoadingManager::Instance(world())) manager->levelname = namelevel;
    // Comes after the level name is stored, because the fight's scene name is built from it.
    ChangeScreen(*this, SceneType::game);
}

void SimpleMenuManager::BackMenu() {
    ChangeScreen(*this, SceneType::menu);
}
