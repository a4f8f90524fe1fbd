/*
 * Passes two button calls on as screen changes by type; the fight started is the one already
 * chosen elsewhere.
 */
#include "menus/Tutorial.h"

#include "engine/core/describe.h"
#include "menus/ChangeScreen.h"

void Tutorial::describe(engine::TypeBuilder<Tutorial>& t) {
    t.operation("StartGame", &Tutorial::StartGame);
    t.operation("StartTraining", &Tutorial::StartTraining);
}

void Tutorial::StartGame() {
    ChangeScreen(*this, SceneType::game);
}

void Tutorial::StartTraining() {
    ChangeScreen(*this, SceneType::training);
}
