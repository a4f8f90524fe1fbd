/*
 * Puts the component types of the menus into the registry handed in. It needs the full class
 * definitions, hence one header per type above.
 */
#include "menus/MenuTypes.h"

#include "engine/core/describe.h"
#include "menus/GameOver.h"
#include "menus/Intro.h"
#include "menus/IntroMenu.h"
#include "menus/KeyHint.h"
#include "menus/Loading.h"
#include "menus/LoadingManager.h"
#include "menus/Logo_Manager.h"
#include "menus/MenuManager.h"
#include "menus/ScreenChange.h"
#include "menus/SimpleMenuManager.h"
#include "menus/TouchLayout.h"
#include "menus/Tutorial.h"
#include "menus/TutorialSteps.h"
#include "menus/UIButtons.h"
#include "menus/UI_Menu.h"

// Each type is named by its class alone, so a new component here takes two edits, its include
// above and an add line in this list.
void registerMenuTypes(engine::TypeRegistry& registry) {
    registry.add<LoadingManager>();
    registry.add<Loading>();
    registry.add<GameOver>();
    registry.add<UIButtons>();
    registry.add<TouchLayout>();
    registry.add<KeyHint>();
    registry.add<MenuManager>();
    registry.add<UI_Menu>();
    registry.add<Intro>();
    registry.add<Logo_Manager>();
    registry.add<IntroMenu>();
    registry.add<Tutorial>();
    registry.add<TutorialSteps>();
    registry.add<SimpleMenuManager>();
    registry.add<ScreenChange>();
}
