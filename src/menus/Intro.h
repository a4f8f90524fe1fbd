#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

// The intro scene's script: fixes the frame rate at 60 and keeps the screen
// awake for the whole run, plays its opening fade ("Fade_out" on its own
// object's animator), and on request changes to the studio logo.
class Intro : public engine::Component {
    BB_COMPONENT(Intro)
public:
    static constexpr int kFrameRate = 60;  // frames per second

    void StartMenu();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine FadeOut();
};
