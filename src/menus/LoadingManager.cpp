/*
 * Holds the next screen's type and name while scenes are swapped. LoadingScene stores the type and
 * opens the loading scene, whose script then asks GetSceneName what to load, so both fields must
 * be set before that scene starts.
 */
#include "menus/LoadingManager.h"

#include "engine/content/scene_loader.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

LoadingManager* LoadingManager::Instance(const engine::World& world) {
    return world.service<LoadingManager>();
}

void LoadingManager::describe(engine::TypeBuilder<LoadingManager>& t) {
    t.section("LOADING");
    t.runtime("sceneType", &LoadingManager::sceneType);
    t.runtime("levelname", &LoadingManager::levelname);
    t.operation("LoadingScene", &LoadingManager::LoadingScene);
}

void LoadingManager::onCreate() {
    // A later copy fails to register and is removed with its object, so it must return before
    // being made persistent.
    if (!world().registerService(*this, engine::DuplicateRemoval::WholeObject)) return;
    world().makePersistent(object());
}

void LoadingManager::LoadingScene(SceneType type) {
    sceneType = type;
    engine::SceneLoader& loader = world().system<engine::SceneLoader>();
    // The loading scene is found by position: with 9 scenes in the build list, index 8 is loaded.
    // It must stay last.
    loader.loadScene(loader.sceneCount() - 1);
}

std::string LoadingManager::GetSceneName() {
    switch (sceneType) {
        case SceneType::warning:
            return "WARNING";
        case SceneType::menu:
            return "MAIN MENU";
        case SceneType::tutorial:
            return "TUTORIAL";
        case SceneType::game:
            // A levelname of "X" gives the scene "GAME X".
            return "GAME " + levelname;
        case SceneType::gameover:
            return "GAME OVER";
        case SceneType::logo:
            return "BRAMBLEFORGE";
        case SceneType::training:
            return "TRAINING";
        case SceneType::other:
            return levelname;
        default:
            break;
    }
    sceneType = SceneType::loading;
    return "LOADING";
}
