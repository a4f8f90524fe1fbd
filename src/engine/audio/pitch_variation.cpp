/*
 * Turns a fraction into a random rate factor centred on 1.
 */
#include "engine/audio/pitch_variation.h"

namespace engine {

float variedPitch(Random& random, float fraction) {
    // The negated test makes a NaN fraction give 1 as well.
    if (!(fraction > 0)) return 1.0f;
    return 1.0f + random.range(-fraction, fraction);
}

}  // namespace engine
