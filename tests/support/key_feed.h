#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/world.h"

// Delivers queued presses and releases at the start of the next frame, in
// its input phase, as a backend does.
class KeyFeed : public engine::FrameSystem {
public:
    explicit KeyFeed(engine::World&) {}
    void runPhase(engine::FramePhase phase, engine::World& world) override {
        if (phase != engine::FramePhase::Input) return;
        for (auto& e : queued_) e(world.input());
        queued_ = std::move(later_);
        later_.clear();
    }
    void then(std::function<void(engine::Input&)> e) { queued_.push_back(std::move(e)); }

    // Presses `key` in the next frame and lets it go in the one after.
    static void tap(engine::World& world, const char* key, double dt) {
        auto& feed = world.system<KeyFeed>();
        feed.then([key](engine::Input& in) { in.pressKey(key); });
        world.step(dt);
        feed.then([key](engine::Input& in) { in.releaseKey(key); });
        world.step(dt);
    }

    // Presses `key` in the next frame and lets it go in the one after,
    // without stepping: for tests that step on their own.
    void tapNext(std::string key) {
        then([key](engine::Input& in) { in.pressKey(key); });
        later_.push_back([key](engine::Input& in) { in.releaseKey(key); });
    }

private:
    std::vector<std::function<void(engine::Input&)>> queued_;
    std::vector<std::function<void(engine::Input&)>> later_;  // for the frame after the next
};
