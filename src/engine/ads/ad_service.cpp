/*
 * Queues callbacks from any thread and runs them in the Input phase.
 */
#include "engine/ads/ad_service.h"

namespace engine {

void AdService::post(Callback callback) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(callback));
}

void AdService::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) return;
        // Swapping under the lock lets callbacks run unlocked, so one may post again.
        delivering_.swap(posted_);
    }
    for (auto& callback : delivering_) callback();
    delivering_.clear();
}

}  // namespace engine
