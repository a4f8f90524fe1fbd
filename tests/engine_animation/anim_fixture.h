/*
 * Gives animation tests a small world with one animated object, and helpers that build clips and
 * controllers in code instead of loading them from files. A test makes tracks, puts them into a
 * clip, names the clip in a state, turns the layers into a controller and then moves time on with
 * steps. EventProbe, on an object, counts the events that clips send.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace animtest {

constexpr double kDt = 1.0 / 8.0;  // exact in binary: times add up without drift

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimatorController;
using Property = AnimationTrack::Property;

// Records the clip events that reach it.
class EventProbe : public engine::Component {
    BB_COMPONENT(EventProbe)
public:
    int steps = 0;
    std::vector<int> hits;
    void Step() { ++steps; }
    void Hit(int n) { hits.push_back(n); }
};

// Makes both methods known under these names, so the names have to match the ones used in a clip's
// events.
inline void EventProbe::describe(engine::TypeBuilder<EventProbe>& t) {
    t.operation("Step", &EventProbe::Step);
    t.operation("Hit", &EventProbe::Hit);
}

// The clip may stay null, which gives a state with no animation.
struct StateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip = nullptr;
    float speed = 1.0f;
};
struct LayerDef {
    std::string name;
    std::vector<StateDef> states;
    std::string defaultState = "";
};

// Fills a controller and only then wraps it as an asset. Layers and states keep the order given,
// and each bool parameter starts at 0, which is false.
inline engine::Asset<AnimatorController> makeController(const std::vector<LayerDef>& layers,
                                                        std::vector<std::string> bools = {}) {
    auto c = std::make_shared<AnimatorController>();
    for (const auto& l : layers) {
        AnimatorController::Layer layer;
        layer.name = l.name;
        layer.defaultState = l.defaultState;
        for (const auto& s : l.states)
            layer.states.push_back({s.name, engine::Asset<AnimationClip>(s.clip, s.name), s.speed});
        c->layers.push_back(std::move(layer));
    }
    for (auto& b : bools)
        c->parameters.push_back({b, AnimatorController::Parameter::Type::Bool, 0});
    return engine::Asset<AnimatorController>(std::move(c), "test/controller");
}

// A track with keys {time, value}.
inline AnimationTrack track(std::string path, Property p,
                            std::vector<std::pair<float, glm::vec4>> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = p;
    // Only time and value are set; the third part of each key keeps its default. Keys are stored
    // in the order given and not sorted.
    for (auto& [time, value] : keys) t.keys.push_back({time, value, {}});
    return t;
}

// Clips made here all carry the name "clip"; makeController labels each clip's asset with the name
// of its state instead.
inline std::shared_ptr<AnimationClip> makeClip(float length, bool loop,
                                               std::vector<AnimationTrack> tracks = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "clip";
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// One animated object "Boss" with an Animator, stepped frame by frame.
class AnimTest : public ::testing::Test {
public:
    engine::LogCapture log;
    engine::World world;
    engine::SceneObject* boss = nullptr;
    engine::Animator* animator = nullptr;

    // Registers the types before the Animator is created. The registry is global, so this repeats
    // for each test and registering the same type again has to be harmless. Log output to stderr
    // is turned off and not turned on again here.
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::registerAnimationTypes(engine::TypeRegistry::global());
        engine::TypeRegistry::global().add<EventProbe>();
        boss = &world.createObject("Boss");
        animator = &boss->addComponent<engine::Animator>();
    }

    // Steps one frame at a time, as the game would, instead of one long step: with the default dt,
    // steps(8) moves the world on by exactly 1 second.
    void steps(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

}  // namespace animtest
