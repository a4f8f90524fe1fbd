/*
 * Exposes the event and the operation that raises it to the engine, so scene content can use both.
 */
#include "boss/BossFatalityAction.h"

#include "engine/core/describe.h"

void BossFatalityAction::describe(engine::TypeBuilder<BossFatalityAction>& t) {
    t.field("fatalityaction", &BossFatalityAction::fatalityaction);
    t.operation("Action", &BossFatalityAction::Action);
}

void BossFatalityAction::Action() {
    fatalityaction.invoke();
}
