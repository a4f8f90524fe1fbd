#pragma once

#include <string>

namespace backend {

// The file of the interface's font, as the system's font configuration
// (fontconfig) places it: DejaVu Sans Bold, else the closest bold sans-serif
// it has; on Windows the copy shipped beside the game, else the system font
// folder's. Empty when the system has no scalable font at all.
std::string findFont();

}  // namespace backend
