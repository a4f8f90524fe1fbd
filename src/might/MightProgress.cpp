/*
 * Reads and writes saved progress as plain integers, with one bit per level for assisted wins.
 * Level indices outside 0 to kLastLevel are refused before they can become a shift count.
 */
#include "might/MightProgress.h"

#include <algorithm>

#include "engine/core/settings.h"

int MightProgress::Read(const engine::Settings& settings) {
    // A negative value (a damaged store) would lock level 0 too: nothing could be played.
    return std::max(settings.getInt(kKey, 0), 0);
}

bool MightProgress::WonWithAssist(const engine::Settings& settings, int level) {
    if (level < 0 || level > kLastLevel) return false;
    return (settings.getInt(kAssistedKey, 0) >> level & 1) != 0;
}

void MightProgress::MarkWin(engine::Settings& settings, int level, bool assisted) {
    if (level < 0 || level > kLastLevel) return;
    const int before = settings.getInt(kAssistedKey, 0);
    // With 1 stored, an assisted win on level 2 gives 1 | 4 = 5; a later tapped win there gives 1
    // again.
    const int after = assisted ? before | 1 << level : before & ~(1 << level);
    if (after != before || !settings.hasKey(kAssistedKey)) settings.setInt(kAssistedKey, after);
}
