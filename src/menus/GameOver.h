#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/routine.h"

// The game-over screen: ads once its panel has been seen (a few seconds, or
// a press), and buttons to replay the fight, go back to the main menu or
// open this game's store page.
class GameOver : public engine::Component {
    BB_COMPONENT(GameOver)
public:
    // This game's store page, read from the project settings on creation.
    std::string linkgames;

    // Replays the fight of the same character.
    void StartGame();
    void StartMenu();
    void MoreGame();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine AdsAfterPanel();
};
