/*
 * Runs a bubble's short life: PlayAnim() activates the object, starts the animation if there is an
 * animator and schedules FinishAnim(), so the bubble disappears even without one.
 */
#include "match/DialogueAnim.h"

#include "engine/core/describe.h"

void DialogueAnim::describe(engine::TypeBuilder<DialogueAnim>& t) {
    t.section("ANIMATION");
    t.required("animator", &DialogueAnim::animator, "the bubble shows without its animation");
    t.operation("PlayAnim", &DialogueAnim::PlayAnim);
    t.animatorContract("animator", &DialogueAnim::animator, {"Dialogue"});
}

void DialogueAnim::PlayAnim() {
    object().setActive(true);
    if (animator) animator->play("Dialogue");
    callAfter(kShowSeconds, [this] { FinishAnim(); });
}

void DialogueAnim::FinishAnim() {
    object().setActive(false);
}
