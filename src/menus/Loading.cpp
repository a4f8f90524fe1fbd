#include "menus/Loading.h"

#include "engine/content/scene_loader.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/AdsCalls.h"
#include "menus/LoadingManager.h"

void Loading::describe(engine::TypeBuilder<Loading>&) {}

void Loading::QuitIfUnattended() {
    if (!world().app().unattended()) return;
    engine::Log::error("the loading screen has nothing to load; quitting");
    world().app().quit();
}

void Loading::onStart() {
    startRoutine(LoadNextScene());
}

engine::Routine Loading::LoadNextScene() {
    // No banner stays up across a change of screen.
    AdsDestroyBanner(world());
    LoadingManager* manager = LoadingManager::Instance(world());
    if (!manager) {
        sceneError("LoadingManager", "no LoadingManager is alive: there is no scene to load");
        QuitIfUnattended();
        co_return;
    }
    auto load = world().system<engine::SceneLoader>().loadSceneAsync(manager->GetSceneName());
    while (!load->isDone()) co_await engine::NextFrame();
    // The loader said why once; the loading screen would wait for ever.
    if (load->failed()) QuitIfUnattended();
}
