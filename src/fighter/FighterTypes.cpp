/*
 * Adds the component types of the player's side to the registry the caller passes in, one class at
 * a time. The fight actions are registered first, through a call that does not take the registry.
 */
#include "fighter/FighterTypes.h"
#include "engine/core/describe.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/FightActions.h"
#include "fighter/Health.h"
#include "fighter/HitCollider.h"
#include "fighter/OnFatality.h"
#include "fighter/Power.h"
#include "fighter/PunchCollider.h"
#include "fighter/SimpleComboSystem.h"

void registerFighterTypes(engine::TypeRegistry& registry) {
    FightActions::Register();
    registry.add<ControlsManager>();
    registry.add<CharacterBehaviour>();
    registry.add<PunchCollider>();
    registry.add<HitCollider>();
    registry.add<Health>();
    registry.add<SimpleComboSystem>();
    registry.add<Power>();
    registry.add<ComboSystem>();
    registry.add<OnFatality>();
}
