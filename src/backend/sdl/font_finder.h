#pragma once

#include <string>

namespace backend {

// The file of the interface's font, as the system's font configuration
// (fontconfig) places it: DejaVu Sans Bold, else the closest bold sans-serif
// it has. Empty when the system has no scalable font at all.
std::string findFont();

}  // namespace backend
