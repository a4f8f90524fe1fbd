/*
 * Adds the boss's component types to the engine's registry in one call, so the caller needs none
 * of their headers.
 */
#include "boss/BossTypes.h"

#include "boss/BossAttacksManager.h"
#include "boss/BossBehaviour.h"
#include "boss/BossFatalityAction.h"
#include "boss/BossWindUp.h"
#include "boss/DamageBehaviour.h"
#include "boss/PhotoAttackManager.h"
#include "boss/Resurrection.h"
#include "boss/ShootManager.h"
#include "boss/TNT.h"
#include "boss/TNT_Manager.h"
#include "engine/core/describe.h"

// BossRage has no entry because it is a plain record, not a component.
void registerBossTypes(engine::TypeRegistry& registry) {
    registry.add<BossBehaviour>();
    registry.add<BossWindUp>();
    registry.add<DamageBehaviour>();
    registry.add<Resurrection>();
    registry.add<BossFatalityAction>();
    registry.add<BossAttacksManager>();
    registry.add<ShootManager>();
    registry.add<PhotoAttackManager>();
    registry.add<TNT_Manager>();
    registry.add<TNT>();
}
