#include "match/DialogueAnim.h"

#include "engine/core/describe.h"

void DialogueAnim::describe(engine::TypeBuilder<DialogueAnim>& t) {
    t.section("ANIMATION");
    t.field("animator", &DialogueAnim::animator);
    t.operation("PlayAnim", &DialogueAnim::PlayAnim);
    t.animatorContract("animator", &DialogueAnim::animator, {"Dialogue"});
}

void DialogueAnim::PlayAnim() {
    object().setActive(true);
    if (animator)
        animator->play("Dialogue");
    else
        sceneError("animator",
                   "field 'animator' is not set: the bubble shows without its animation");
    callAfter(kShowSeconds, [this] { FinishAnim(); });
}

void DialogueAnim::FinishAnim() {
    object().setActive(false);
}
