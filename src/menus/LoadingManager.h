#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "menus/SceneType.h"

// Remembers which screen comes next and changes screens through the loading
// scene, the last scene of the build list. Kept for the whole run: the first
// live copy registers and survives scene changes, later copies remove their
// whole object.
class LoadingManager : public engine::Component {
    BB_COMPONENT(LoadingManager)
public:
    static LoadingManager* Instance(const engine::World& world);

    SceneType sceneType = SceneType::warning;
    // The character's name for `game`, the whole scene name for `other`.
    std::string levelname;

    // Stores `type`, then replaces the current scene with the loading scene
    // (at the end of the frame when asked during one).
    void LoadingScene(SceneType type);
    // The scene name for `sceneType`; any value without a scene of its own
    // becomes `loading` and gives "LOADING".
    std::string GetSceneName();

protected:
    void onCreate() override;
};
