#include "menus/GameOver.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "menus/AdsCalls.h"
#include "menus/ChangeScreen.h"
#include "menus/StorePage.h"

void GameOver::describe(engine::TypeBuilder<GameOver>& t) {
    t.runtime("linkgames", &GameOver::linkgames);
    t.operation("StartGame", &GameOver::StartGame);
    t.operation("StartMenu", &GameOver::StartMenu);
    t.operation("MoreGame", &GameOver::MoreGame);
}

void GameOver::onCreate() {
    linkgames = StoreAddress(world(), kThisGameStoreSetting);
}

void GameOver::onStart() {
    AdsShowGameOverAds(world());
}

void GameOver::StartGame() {
    ChangeScreen(*this, SceneType::game);
}

void GameOver::StartMenu() {
    ChangeScreen(*this, SceneType::menu);
}

void GameOver::MoreGame() {
    OpenStoreAddress(*this, linkgames, kThisGameStoreSetting);
}
