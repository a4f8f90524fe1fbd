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
}  // namespace MightProgress
