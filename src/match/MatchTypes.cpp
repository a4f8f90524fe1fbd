/*
 * Adds the match's seven component types to the registry the caller passes in, one add call for
 * each; a further component type needs its own line here.
 */
#include "match/MatchTypes.h"

#include "engine/core/describe.h"
#include "match/DialogueAnim.h"
#include "match/DialogueManager.h"
#include "match/FollowTarget.h"
#include "match/GameManager.h"
#include "match/Smoke.h"
#include "match/SpeechLines.h"
#include "match/TrainingSteps.h"

void registerMatchTypes(engine::TypeRegistry& registry) {
    registry.add<GameManager>();
    registry.add<Smoke>();
    registry.add<FollowTarget>();
    registry.add<DialogueAnim>();
    registry.add<DialogueManager>();
    registry.add<SpeechLines>();
    registry.add<TrainingSteps>();
}
