#include "match/MatchTypes.h"

#include "engine/core/describe.h"
#include "match/CameraManager.h"
#include "match/DialogueAnim.h"
#include "match/DialogueManager.h"
#include "match/FollowTarget.h"
#include "match/GameManager.h"
#include "match/SFX_Manager.h"
#include "match/Smoke.h"
#include "match/VFX_Manager.h"

void registerMatchTypes(engine::TypeRegistry& registry) {
    registry.add<GameManager>();
    registry.add<SFX_Manager>();
    registry.add<VFX_Manager>();
    registry.add<Smoke>();
    registry.add<CameraManager>();
    registry.add<FollowTarget>();
    registry.add<DialogueAnim>();
    registry.add<DialogueManager>();
}
