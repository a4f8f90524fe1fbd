/*
 * Maps a state's running time into its clip and reads track values there. Both samplers find the
 * first key later than t by binary search, so a track's keys must be in ascending time order.
 */
#include "engine/animation/clip_sampling.h"

#include <algorithm>
#include <cmath>

namespace engine {

float clipTime(const AnimationClip& clip, double stateTime) {
    if (clip.length <= 0) return 0;
    // With length 2, a state time of 5 wraps to 1, and exactly 2 wraps to 0.
    if (clip.loop)
        return static_cast<float>(std::fmod(stateTime, static_cast<double>(clip.length)));
    return static_cast<float>(std::min(stateTime, static_cast<double>(clip.length)));
}

namespace {
// First key later than t.
auto upper(const AnimationTrack& track, float t) {
    return std::upper_bound(track.keys.begin(), track.keys.end(), t,
                            [](float v, const AnimationTrack::Key& k) { return v < k.time; });
}
}  // namespace

glm::vec4 sampleTrack(const AnimationTrack& track, float t) {
    if (track.keys.empty()) return glm::vec4(0.0f);
    auto next = upper(track, t);
    if (next == track.keys.begin()) return next->value;
    if (next == track.keys.end()) return track.keys.back().value;
    auto prev = next - 1;
    const float span = next->time - prev->time;
    // Keys at 1 s and 3 s give f 0.25 at t 1.5. Among keys sharing a time, the last one applies
    // from that time on.
    const float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

const AnimationTrack::Key* stepKey(const AnimationTrack& track, float t) {
    if (track.keys.empty()) return nullptr;
    auto next = upper(track, t);
    return next == track.keys.begin() ? &*next : &*(next - 1);
}

}  // namespace engine
