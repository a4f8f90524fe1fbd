#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "types/register_all.h"

// A world stepped at 60 frames per second, with every type described so that
// pools can copy templates built in code.
class MatchTestWorld {
public:
    static constexpr double kFrame = 1.0 / 60;

    MatchTestWorld() { registerAllTypes(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }

    engine::World world;
    engine::LogCapture log;
};
