#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/world.h"

// Pieces every fight fixture builds its world from: controllers without
// clips, sound clips of a given length, and stepping at 60 frames a second.
namespace fightpieces {

constexpr double kFrame = 1.0 / 60;

using Layers = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A controller with these layers and states, in order, and these boolean parameters.
inline engine::Asset<engine::AnimatorController> Controller(
    const Layers& layers, const std::vector<std::string>& bools = {},
    const std::string& id = "test/controller") {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, states] : layers) {
        engine::AnimatorController::Layer layer;
        layer.name = name;
        for (const auto& s : states) layer.states.push_back({s, {}, 1.0f});
        c->layers.push_back(std::move(layer));
    }
    for (const auto& b : bools)
        c->parameters.push_back({b, engine::AnimatorController::Parameter::Type::Bool, 0});
    return engine::Asset<engine::AnimatorController>(std::move(c), id);
}

// A clip named `name` (its file, for the headless device's voices) lasting `length` seconds.
inline engine::Asset<engine::AudioClip> Clip(const std::string& name, double length = 60.0) {
    return engine::Asset<engine::AudioClip>(
        std::make_shared<engine::AudioClip>(engine::AudioClip{name, length, 0, 0}), name);
}

inline void Step(engine::World& world, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
}

// Steps until `seconds` of scaled time have passed (the time scale must not be 0).
inline void StepSeconds(engine::World& world, double seconds) {
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(kFrame);
}

}  // namespace fightpieces
