/*
 * Runs the rhythm that throws speech bubbles and speaks their lines. StartComp waits out the start
 * delay, then counts game time and calls ThrowBubble, which picks a random place and tilt;
 * Play_Dialogue takes a bubble from the pool, places it, plays it and sends its clip to the shared
 * voice. That same voice holds the rhythm back while it is playing, so a spoken bubble delays the
 * next one.
 */
#include "match/DialogueManager.h"

#include "common/ObjectPool.h"
#include "common/RandomDraw.h"
#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "match/SpeechLines.h"

void DialogueManager::describe(engine::TypeBuilder<DialogueManager>& t) {
    t.section("DIALOGUE");
    t.required("pointRespawn", &DialogueManager::pointRespawn, "no bubble is thrown");
    t.field("startDelayTime", &DialogueManager::startDelayTime).unit("s");
    t.field("delayedDialogue", &DialogueManager::delayedDialogue).unit("s");
    t.section("POOL");
    t.field("dialogueInstanceParent", &DialogueManager::dialogueInstanceParent);
    t.required("dialogue", &DialogueManager::dialogue, "no bubble is thrown");
    t.field("maxDialogueEffect", &DialogueManager::maxDialogueEffect).range(0, kMaxPoolSize);
    t.runtime("vfx_dialogue_list", &DialogueManager::vfx_dialogue_list);
    t.field("voice", &DialogueManager::voice);
    t.operation("StartScript", &DialogueManager::StartScript);
    t.operation("StopScript", &DialogueManager::StopScript);
}

void DialogueManager::onStart() {
    CreatePoolDialogue(maxDialogueEffect);
}

void DialogueManager::StartScript() {
    startRoutine(StartComp());
}

void DialogueManager::StopScript() {
    stopAllRoutines();
}

void DialogueManager::CreatePoolDialogue(int mount) {
    // The pool object is a short-lived helper built anew for each use; the bubbles themselves stay
    // in `vfx_dialogue_list`, which is why Play_Dialogue can build another over the same list.
    ObjectPool<DialogueAnim>(*this, vfx_dialogue_list, maxDialogueEffect, "dialogue")
        .Create(mount, dialogue, dialogueInstanceParent.get());
}

void DialogueManager::Play_Dialogue(glm::vec3 position, glm::quat rotation) {
    DialogueAnim* bubble =
        ObjectPool<DialogueAnim>(*this, vfx_dialogue_list, maxDialogueEffect, "dialogue")
            .Acquire(dialogue, dialogueInstanceParent.get());
    // Acquire may yield no bubble, and the throw is then dropped; the rhythm has already restarted
    // its count.
    if (!bubble) return;
    bubble->object().setPosition(position);
    bubble->object().setRotation(rotation);
    bubble->PlayAnim();
    // A bubble with every line said too lately hid itself again as it showed.
    if (!bubble->object().activeSelf()) return;
    const SpeechLines* words = bubble->getComponent<SpeechLines>();
    const engine::Asset<engine::AudioClip>* said = words ? words->SaidClip() : nullptr;
    // Three things can keep a bubble silent: no SpeechLines on it, no clip for the line, or no
    // voice set. The bubble still shows.
    if (said && *said && voice) {
        voice->setClip(*said);
        voice->play();
    }
}

void DialogueManager::ThrowBubble() {
    if (!pointRespawn) return;
    engine::Random& random = world().random();
    const int dx = DrawInclusive(random, -60, 60);
    const int dy = DrawInclusive(random, -50, 50);
    const float angle = random.range(-20.0f, 21.0f);
    Play_Dialogue(pointRespawn->position() + glm::vec3(dx, dy, 0),
                  engine::eulerDegrees(0, 0, angle));
}

engine::Routine DialogueManager::StartComp() {
    co_await engine::Seconds(startDelayTime);
    float elapsed = 0;
    for (;;) {
        // The frame that throws a bubble adds no time.
        // A bark waits while the boss's voice speaks.
        if (elapsed > delayedDialogue && !(voice && voice->isPlaying())) {
            elapsed = 0;
            ThrowBubble();
        } else {
            // The count also grows while the voice speaks, so an overdue bubble comes on the first
            // frame of silence. With a delay of 0.5 s and frames of 0.2 s it runs 0.2, 0.4, 0.6,
            // and the fourth pass throws.
            elapsed += time().deltaTime();
        }
        co_await engine::NextFrame();
    }
}
