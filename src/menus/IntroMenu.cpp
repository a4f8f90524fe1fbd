/*
 * Chooses on creation between letting the intro play and invoking finishAction, using a flag kept
 * in the world's state so that it outlives this component.
 */
#include "menus/IntroMenu.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace {

struct FirstGameplayFlag {
    bool value = true;
};

}  // namespace

void IntroMenu::describe(engine::TypeBuilder<IntroMenu>& t) {
    t.field("actions", &IntroMenu::actions);
    t.field("character", &IntroMenu::character);
    t.field("finishAction", &IntroMenu::finishAction);
    t.operation("CallAction", &IntroMenu::CallAction);
    t.operation("CallCharacter", &IntroMenu::CallCharacter);
    t.operation("FinishAction", &IntroMenu::FinishAction);
}

bool& IntroMenu::FirstGameplay(engine::World& world) {
    return world.state<FirstGameplayFlag>().value;
}

void IntroMenu::onCreate() {
    // `first` is a reference, so the assignment clears the world's own flag. Only the creation
    // that finds it true returns early; from then on finishAction is invoked here.
    if (bool& first = FirstGameplay(world())) {
        first = false;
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
