/*
 * Resolves an ad unit, letting a non-empty scene value win before the world's scene loader is even
 * looked up.
 */
#include "ads/AdSettings.h"

#include "engine/content/scene_loader.h"
#include "engine/core/world.h"

std::string AdUnit(const engine::Component& from, const std::string& sceneValue,
                   std::string_view key) {
    if (!sceneValue.empty()) return sceneValue;
    auto* loader = from.world().findSystem<engine::SceneLoader>();
    return loader ? loader->project().settingText(key) : std::string();
}
