/*
 * Shows ads once, from a routine started with the screen, while the buttons work independently of
 * it through the shared screen-change and store helpers.
 */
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
    startRoutine(AdsAfterPanel());
}

engine::Routine GameOver::AdsAfterPanel() {
    // The panel is seen first: its banner and card come after a break.
    double shown = 0;
    // The test follows the wait, so at least one frame passes before a press counts. Unscaled time
    // keeps the count running whatever the time scale: with frames of 0.5 s the fifth brings
    // `shown` to 2.5 and ends the loop.
    do {
        co_await engine::NextFrame();
        shown += time().unscaledDeltaTimeD();
    } while (shown + engine::Time::kTimeEpsilon < kAdBreakSeconds && !PressedOn(world()));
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
