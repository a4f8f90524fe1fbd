#pragma once

#include <map>
#include <string>

#include "engine/core/frame_system.h"

namespace backend {

// Keeps the settings file in the browser's storage: at the end of each frame
// in which the settings changed (a save), the page writes its save folder
// to IndexedDB (page_module.js; one write at a time, the last one last).
class PageSaves : public engine::FrameSystem {
public:
    void runPhase(engine::FramePhase phase, engine::World& world) override;

private:
    bool seen_ = false;
    std::map<std::string, int, std::less<>> written_;
};

}  // namespace backend
