/*
 * Looks store addresses up in the project settings and opens them in the browser; OpenStorePage
 * simply chains the other two functions.
 */
#include "menus/StorePage.h"

#include "engine/content/scene_loader.h"
#include "engine/core/world.h"

std::string StoreAddress(engine::World& world, std::string_view settingKey) {
    // A world may have no scene loader; the address is then empty, and OpenStoreAddress reports it
    // like a missing setting.
    const auto* loader = world.findSystem<engine::SceneLoader>();
    return loader ? loader->project().settingText(settingKey) : std::string();
}

bool OpenStoreAddress(const engine::Component& from, const std::string& address,
                      std::string_view settingKey) {
    if (address.empty()) {
        from.sceneError(settingKey, "setting '" + std::string(settingKey) +
                                        "' holds no address: no store page is opened");
        return false;
    }
    return from.world().app().openUrl(address);
}

bool OpenStorePage(const engine::Component& from, std::string_view settingKey) {
    return OpenStoreAddress(from, StoreAddress(from.world(), settingKey), settingKey);
}
