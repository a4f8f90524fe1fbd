/*
 * Passes the scene's start operation on to the shared ChangeScreen as type `game`.
 */
#include "menus/Tutorial.h"

#include "engine/core/describe.h"
#include "menus/ChangeScreen.h"

void Tutorial::describe(engine::TypeBuilder<Tutorial>& t) {
    t.operation("StartGame", &Tutorial::StartGame);
}

void Tutorial::StartGame() {
    ChangeScreen(*this, SceneType::game);
}
