#pragma once

#include <string_view>

namespace engine {
class Settings;
}

// The saved progress: the index of the highest open level, kept in the
// persistent store. Levels 0 to that index are open.
namespace MightProgress {
inline constexpr std::string_view kKey = "LevelsUnlocked";
// The last level; winning it opens nothing more.
inline constexpr int kLastLevel = 4;

// The stored index: 0 when nothing is stored, never below 0.
int Read(const engine::Settings& settings);

// The player's hold-to-tap assist setting (0 off, 1 on).
inline constexpr std::string_view kAssistSetting = "might_assist";

// Which levels were last won with the hold-to-tap assist: bit i for level i.
inline constexpr std::string_view kAssistedKey = "LevelsAssisted";
bool WonWithAssist(const engine::Settings& settings, int level);
// A win marks its level as won with the assist, or clears the mark when
// won by tapping.
void MarkWin(engine::Settings& settings, int level, bool assisted);
}  // namespace MightProgress
