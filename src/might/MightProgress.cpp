#include "might/MightProgress.h"

#include <algorithm>

#include "engine/core/settings.h"

int MightProgress::Read(const engine::Settings& settings) {
    // A negative value (a damaged store) would lock level 0 too: nothing could be played.
    return std::max(settings.getInt(kKey, 0), 0);
}
