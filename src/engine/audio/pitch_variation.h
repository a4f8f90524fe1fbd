#pragma once

#include "engine/core/random.h"

namespace engine {

// A playback rate near 1 for a sound heard again and again: 1 plus a draw
// from [-fraction, fraction]. Callers pass a generator of their own, never
// the game's, so varied sounds leave a fight's draws alone. A fraction of 0
// or less gives 1 and draws nothing.
float variedPitch(Random& random, float fraction);

}  // namespace engine
