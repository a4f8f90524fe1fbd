/*
 * Adds the mini-game's component types to the registry it is given, the behaviour-free
 * MightLevelManager among them; a new might component needs its own include and add line here.
 */
#include "might/MightTypes.h"

#include "engine/core/describe.h"
#include "might/BrokenObject.h"
#include "might/CharacterMight.h"
#include "might/MightGameManager.h"
#include "might/MightLevel.h"
#include "might/MightLevelManager.h"
#include "might/MightMenuManager.h"
#include "might/MightPose.h"

void registerMightTypes(engine::TypeRegistry& registry) {
    registry.add<CharacterMight>();
    registry.add<MightPose>();
    registry.add<MightGameManager>();
    registry.add<BrokenObject>();
    registry.add<MightMenuManager>();
    registry.add<MightLevel>();
    registry.add<MightLevelManager>();
}
