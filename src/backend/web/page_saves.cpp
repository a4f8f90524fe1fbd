#include "backend/web/page_saves.h"

#include <emscripten.h>

#include "engine/core/settings.h"
#include "engine/core/world.h"

namespace backend {

void PageSaves::runPhase(engine::FramePhase phase, engine::World& world) {
    if (phase != engine::FramePhase::EndOfFrame) return;
    const auto& values = world.settings().values();
    if (seen_ && values == written_) return;
    // The first look only takes what the start read (or wrote back).
    const bool save = seen_;
    seen_ = true;
    written_ = values;
    if (save) EM_ASM({ Module.bossbrawlSyncSaves(); });
}

}  // namespace backend
