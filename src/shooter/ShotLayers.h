#pragma once

// The fighter controller's shot layers, after Move, Arms and Block.
inline constexpr int kShootLeftLayer = 3;
inline constexpr int kShootRightLayer = 4;
