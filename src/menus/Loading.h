#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/routine.h"

// The loading scene's script: on its first frame it loads, in the background,
// the scene the loading manager names; the platform switches to it as soon as
// it is ready. Without a loading manager, or when the scene cannot be
// loaded, the loading screen stays on in the window; an unattended
// (headless) run says so and quits.
class Loading : public engine::Component {
    BB_COMPONENT(Loading)
protected:
    void onStart() override;

private:
    engine::Routine LoadNextScene();
    void QuitIfUnattended();
};
