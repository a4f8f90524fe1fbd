#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"

// In the main menu: lets the menu's intro sequence play on the first visit
// of a run only; every later visit invokes finishAction at once, on creation,
// before the menu's first frame. Relays the intro's cues to event lists.
class IntroMenu : public engine::Component {
    BB_COMPONENT(IntroMenu)
public:
    engine::SceneEvent actions;
    engine::SceneEvent character;
    engine::SceneEvent finishAction;

    // True until the first main menu of the world's run; never set back. It
    // lasts through the run's scene changes, fights included.
    static bool& FirstGameplay(engine::World& world);

    void CallAction();
    void CallCharacter();
    void FinishAction();

protected:
    void onCreate() override;
};
