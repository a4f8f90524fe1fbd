/*
 * Forwards the scene type given to its one operation to the shared ChangeScreen function.
 */
#include "menus/ScreenChange.h"

#include "engine/core/describe.h"
#include "menus/ChangeScreen.h"

void ScreenChange::describe(engine::TypeBuilder<ScreenChange>& t) {
    t.operation("LoadingScene", &ScreenChange::LoadingScene);
}

void ScreenChange::LoadingScene(SceneType type) {
    ChangeScreen(*this, type);
}
