#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "match/DialogueAnim.h"

// Throws speech bubbles at random spots around a point at a steady rhythm
// while its script runs, reusing bubbles from a pool.
class DialogueManager : public engine::Component {
    BB_COMPONENT(DialogueManager)
public:
    engine::Ref<engine::SceneObject> pointRespawn;
    float startDelayTime = 3.5f;   // seconds before the rhythm begins
    float delayedDialogue = 0.5f;  // seconds between two bubbles
    engine::Ref<engine::SceneObject> dialogueInstanceParent;
    engine::Ref<DialogueAnim> dialogue;
    int maxDialogueEffect = 0;
    std::vector<engine::Ref<DialogueAnim>> vfx_dialogue_list;
    // The boss's voice: a bubble is thrown only while it is silent, and says
    // its line aloud on it. Unset: bubbles are silent and never wait.
    engine::Ref<engine::AudioSource> voice;

    // Each call starts one more rhythm; StopScript() ends them all, while
    // bubbles on screen finish on their own.
    void StartScript();
    void StopScript();

protected:
    void onStart() override;

private:
    void CreatePoolDialogue(int mount);
    void Play_Dialogue(glm::vec3 position, glm::quat rotation);
    void ThrowBubble();
    engine::Routine StartComp();
};
