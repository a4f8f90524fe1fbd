/*
 * Both functions look up the loading manager of the caller's world and hand it the wanted scene
 * type. When there is none, the error is raised on the calling component.
 */
#include "menus/ChangeScreen.h"

#include "menus/LoadingManager.h"

namespace {
LoadingManager* Manager(const engine::Component& from) {
    LoadingManager* manager = LoadingManager::Instance(from.world());
    if (!manager)
        from.sceneError("LoadingManager",
                        "no LoadingManager is alive (the first scene must hold one): the screen "
                        "cannot change");
    return manager;
}
}  // namespace

bool ChangeScreen(const engine::Component& from, SceneType type) {
    LoadingManager* manager = Manager(from);
    if (!manager) return false;
    manager->LoadingScene(type);
    return true;
}

bool ChangeScreenTo(const engine::Component& from, std::string sceneName) {
    LoadingManager* manager = Manager(from);
    if (!manager) return false;
    // Set before LoadingScene because GetSceneName returns levelname as it stands for this type.
    // It replaces the character name that the `game` type reads from the same field.
    manager->levelname = std::move(sceneName);
    manager->LoadingScene(SceneType::other);
    return true;
}
