/*
 * Describes Animator to the type registry: its editable fields, the operations that scene data and
 * clip events can call by name, and two read-only dumps of its playback. The dumps call sync()
 * first, so they show the controller currently set, and come out empty when there is none.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animation_loader.h"
#include "engine/animation/animator.h"
#include "engine/core/describe.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.field("hitStop", &Animator::hitStop);
    t.operation("Play", &Animator::playByName);
    t.operation("CrossFade", &Animator::crossFadeByName);
    t.operation("SetBool", &Animator::setBoolByName);
    t.operation("SetFloat", &Animator::setFloatByName);
    t.operation("SetSpeed", &Animator::setSpeed);
    // Per layer its name, state and normalised time (state time over clip
    // length, past 1 for a looping clip's later rounds); parameter values.
    t.dumped("layers", [](const Animator& a) {
        Json out = Json::array();
        a.sync();
        if (!a.bound_) return out;
        for (int l = 0; l < a.layerCount(); ++l) {
            const auto& layer = a.bound_->layers[static_cast<std::size_t>(l)];
            const int state = a.layers_[static_cast<std::size_t>(l)].state;
            const float length = a.currentStateLength(l);
            Json e = Json::object();
            e["name"] = layer.name;
            // A layer without states has index -1 and dumps null as its state.
            e["state"] =
                state >= 0 ? Json(layer.states[static_cast<std::size_t>(state)].name) : Json();
            // 1.5 seconds into a 1 second clip gives 1.5. A state without a clip, or with an empty
            // one, has length 0 and reports 0 instead of dividing by it.
            e["normalizedTime"] = length > 0 ? a.currentStateTime(l) / length : 0.0f;
            out.push_back(std::move(e));
        }
        return out;
    });
    t.dumped("parameters", [](const Animator& a) {
        Json out = Json::object();
        a.sync();
        if (!a.bound_) return out;
        for (const auto& p : a.bound_->parameters) {
            if (p.type == AnimatorController::Parameter::Type::Bool)
                out[p.name] = a.getBool(p.name);
            else
                out[p.name] = a.getFloat(p.name);
        }
        return out;
    });
}

void registerAnimationTypes(TypeRegistry& registry) {
    // Scenes refer to controllers by asset id, so the loaders are registered along with the type.
    registerAnimationLoaders();
    registry.add<Animator>();
}

}  // namespace engine
