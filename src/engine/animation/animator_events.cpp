#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/scene_event.h"

namespace engine {
namespace {

// Loops of a looping clip whose events may fire in one step: a huge frame
// step on a very short clip would otherwise fire without end.
constexpr double kMaxPassesPerStep = 64;

}  // namespace

void Animator::fireEvents(int layer) {
    LayerPlayback& lp = layers_[layer];
    const StateInfo* info = stateInfo(layer, lp.state);
    // Events fire in (eventTime, time]; a state just started also takes time 0.
    const double from = lp.eventsStarted ? lp.eventTime : -1.0;
    const double to = lp.time;
    lp.eventTime = to;
    lp.eventsStarted = true;
    if (!info || info->clip < 0) return;
    const ClipInfo clip = clips_[info->clip];
    const auto& events = clip.clip->events;
    if (events.empty() || to <= from) return;
    const std::uint32_t generation = lp.generation;
    const AnimatorController* controllerNow = bound_;
    auto fire = [&](std::size_t e) {
        fireEvent(layer, clip, e);
        // The call may play another state here, swap the controller or hide us.
        return bound_ == controllerNow && layers_[layer].generation == generation &&
               isActiveAndEnabled();
    };

    const double length = clip.clip->length;
    if (!clip.clip->loop || length <= 0) {
        for (std::size_t e = 0; e < events.size(); ++e) {
            const double t = events[e].time;
            if (t > from && t <= to && !fire(e)) return;
        }
        return;
    }
    const double firstPass = std::floor(std::max(from, 0.0) / length);
    const double lastPass = std::min(std::floor(to / length), firstPass + kMaxPassesPerStep);
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (std::size_t e = 0; e < events.size(); ++e) {
            const double t = pass * length + events[e].time;
            if (t > from && t <= to && !fire(e)) return;
        }
    }
}

bool Animator::fireEvent(int layer, const ClipInfo& info, std::size_t event) {
    const AnimationEvent& e = info.clip->events[event];
    const Value& arg = eventArgs_[info.firstEvent + event];
    std::span<const Value> args;
    if (!std::holds_alternative<std::monostate>(arg)) args = std::span<const Value>(&arg, 1);
    std::string error;
    if (SceneEvent::call(object(), nullptr, e.operation, args, error)) return true;
    sceneError(
        "event:" + info.clip->name + ":" + e.operation,
        "clip '" + info.clip->name + "' event at " + std::to_string(e.time) + " s: " + error);
    return false;
}

}  // namespace engine
