#pragma once

#include <cstdio>
#include <string_view>

#include "engine/core/frame_system.h"

namespace engine {
class World;
}

namespace backend {

// Sends the world's events to `out`, one line each, from construction on:
//   [FRAME] scene: NAME    [FRAME] log: TEXT    [FRAME] error: TEXT
//   [FRAME] url: ADDRESS   [FRAME] quit
// FRAME is the world's frame count (0 before the first frame). The debug log
// stops going to stderr meanwhile.
class EventPrinter : public engine::FrameSystem {
public:
    EventPrinter(engine::World& world, std::FILE* out);
    ~EventPrinter() override;
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    void line(std::string_view kind, std::string_view text);
    void onSceneActivated(engine::Scene& scene) override;

private:
    engine::World& world_;
    std::FILE* out_;
    int sink_;
};

}  // namespace backend
