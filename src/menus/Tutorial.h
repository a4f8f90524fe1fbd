#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// The tutorial scene's script: its one operation starts the fight of the
// character chosen in the main menu ("GAME " + the current levelname), the
// same scene a replay from the game-over screen loads. The key lesson leads
// to the training round ("TRAINING") first.
class Tutorial : public engine::Component {
    BB_COMPONENT(Tutorial)
public:
    void StartGame();
    void StartTraining();
};
