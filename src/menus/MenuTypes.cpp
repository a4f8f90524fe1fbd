#include "menus/MenuTypes.h"

#include "engine/core/describe.h"
#include "menus/GameOver.h"
#include "menus/Loading.h"
#include "menus/LoadingManager.h"
#include "menus/UIButtons.h"

void registerMenuTypes(engine::TypeRegistry& registry) {
    registry.add<LoadingManager>();
    registry.add<Loading>();
    registry.add<GameOver>();
    registry.add<UIButtons>();
}
