#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"

// A simple menu screen: time runs again, a start event list fires, and two
// buttons lead to the fight named `namelevel` or back to the main menu.
class SimpleMenuManager : public engine::Component {
    BB_COMPONENT(SimpleMenuManager)
public:
    engine::SceneEvent startaction;
    // The character or level name of the fight StartGame loads ("GAME " + it).
    std::string namelevel;

    void StartGame();
    void BackMenu();

protected:
    void onStart() override;
};
