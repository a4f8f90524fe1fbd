/*
 * Decides on creation whether the intro may play, and passes named operations on to the event
 * lists set in the scene.
 */
#include "menus/IntroMenu.h"

#include "engine/core/describe.h"

void IntroMenu::describe(engine::TypeBuilder<IntroMenu>& t) {
    t.field("actions", &IntroMenu::actions);
    t.field("character", &IntroMenu::character);
    t.field("finishAction", &IntroMenu::finishAction);
    t.operation("CallAction", &IntroMenu::CallAction);
    t.operation("CallCharacter", &IntroMenu::CallCharacter);
    t.operation("FinishAction", &IntroMenu::FinishAction);
}

void IntroMenu::onCreate() {
    // The static flag outlives the scene, so the second menu visit finds it false and goes
    // straight to finishAction. It is also shared between instances: a second IntroMenu in the
    // first menu would finish at once.
    if (FirstGameplay) {
        FirstGameplay = false;
        return;
    }
    finishAction.invoke();
}

void IntroMenu::CallAction() {
    actions.invoke();
}

void IntroMenu::CallCharacter() {
    character.invoke();
}

void IntroMenu::FinishAction() {
    finishAction.invoke();
}
