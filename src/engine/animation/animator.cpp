/*
 * Turns a controller asset into flat, index-based tables and keeps the playback state of each
 * layer on top of them. Every public query or play call goes through sync(), which rebuilds the
 * tables when the controller pointer has changed; play calls then resolve a name or hash to a
 * layer and state index and hand it to start(). start() only records what plays and what fades
 * out, and advance() moves it on later. The tables refer to each other by index, so they are
 * cleared and filled together.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Compares against "layer.state" without building the joined string. The length test comes first:
// it keeps name[layer.size()] in range and stops prefix and suffix from overlapping. "Arms.Idle"
// passes with 9 == 4 + 1 + 4.
bool isFullName(std::string_view name, const std::string& layer, const std::string& state) {
    return name.size() == layer.size() + 1 + state.size() && name.starts_with(layer) &&
           name[layer.size()] == '.' && name.ends_with(state);
}

// A clip event's argument: a JSON literal (bool, number or text).
Value parseArgument(const std::string& json) {
    if (json.empty()) return {};
    // Parsing with exceptions off yields a discarded value for malformed text; it fails every type
    // test below and ends as an empty Value, like null, arrays and objects.
    Json j = Json::parse(json, nullptr, false);
    if (j.is_boolean()) return j.get<bool>();
    // Must precede is_number(), which is also true for integers: 3 becomes an int, 3.0 a double.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    return {};
}

// Index of the layer or parameter with this name, -1 when there is none.
template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    // With duplicate names the first one wins.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// The layer's default state, or its first; -1 when it has none.
int defaultStateIndex(const AnimatorController::Layer& layer) {
    int state = layer.states.empty() ? -1 : 0;
    // Starts from the fallback index and overwrites it on a match. With states Idle and Run, a
    // default of "Run" gives 1, while an unknown or empty default leaves 0.
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == layer.defaultState) state = static_cast<int>(i);
    return state;
}

}  // namespace

void Animator::onCreate() {
    world().system<AnimationSystem>();
    prepare();
}

void Animator::onEnable() {
    world().system<AnimationSystem>();
    // False on the first enable after creation, so a state played before then is kept. After a
    // disable, the restart replaces whatever was set on the layers meanwhile.
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        restartLayers();
    }
}

void Animator::onDisable() {
    restartOnEnable_ = true;
}

// Puts each layer back to its default state at time 0 with no fade. Parameter values are left as
// they are.
void Animator::restartLayers() {
    sync();
    if (!bound_) return;
    for (std::size_t l = 0; l < layers_.size() && l < bound_->layers.size(); ++l) {
        const auto& layer = bound_->layers[l];
        LayerPlayback fresh;
        // Carried on from the old count rather than reset, so that a generation remembered from
        // before the restart no longer matches.
        fresh.generation = layers_[l].generation + 1;
        fresh.state = defaultStateIndex(layer);
        layers_[l] = fresh;
    }
}

void Animator::sync() const {
    // Compares addresses only: contents edited inside the same controller object do not cause a
    // rebind.
    if (controller.get() != bound_) bind();
}

// Returns the clip's index in clips_, adding it on first sight; states that share a clip share one
// entry. A null clip gives -1.
int Animator::clipIndexFor(const AnimationClip* clip) const {
    if (!clip) return -1;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip == clip) return static_cast<int>(i);
    // Taken before anything is appended, so these are the offsets of this clip's own entries. If
    // earlier clips added 3 tracks and 1 event, this one starts at 3 and 1, and its track t is at
    // 3 + t.
    ClipInfo info{clip, static_cast<int>(trackBinding_.size()),
                  static_cast<int>(eventArgs_.size())};
    for (const auto& track : clip->tracks) {
        int b = -1;
        // Tracks with the same path and property share one binding, even across clips, so
        // different states that animate one property meet in the same slot.
        for (std::size_t k = 0; k < bindings_.size() && b < 0; ++k)
            if (bindings_[k].path == track.path && bindings_[k].property == track.property)
                b = static_cast<int>(k);
        if (b < 0) {
            b = static_cast<int>(bindings_.size());
            Binding binding;
            binding.path = track.path;
            binding.property = track.property;
            bindings_.push_back(std::move(binding));
        }
        trackBinding_.push_back(b);
    }
    // Events without an argument also get an entry, since event e is looked up at firstEvent + e.
    for (const auto& e : clip->events) eventArgs_.push_back(parseArgument(e.argumentJson));
    // Runs after the arguments are stored because it reads them from eventArgs_.
    prepareEvents(*clip, info.firstEvent);
    clips_.push_back(info);
    return static_cast<int>(clips_.size()) - 1;
}

void Animator::prepareEvents(const AnimationClip& clip, int firstEvent) const {
    SceneObject& o = object();
    World* w = o.world();
    AssetStore* store = w ? w->findSystem<AssetStore>() : nullptr;
    if (!store) return;
    for (std::size_t e = 0; e < clip.events.size(); ++e) {
        const Value& arg = eventArgs_[static_cast<std::size_t>(firstEvent) + e];
        std::span<const Value> args;
        // Borrows the stored value instead of copying it; an event without an argument passes an
        // empty span.
        if (!std::holds_alternative<std::monostate>(arg)) args = std::span<const Value>(&arg, 1);
        // Every component of the object is offered the operation, because an event names only the
        // operation and not its component.
        for (std::size_t c = 0; c < o.componentCount(); ++c)
            o.component(c).prepareCall(clip.events[e].operation, args, *store);
    }
}

void Animator::bind() const {
    bound_ = controller.get();
    layers_.clear();
    states_.clear();
    params_.clear();
    clips_.clear();
    trackBinding_.clear();
    eventArgs_.clear();
    bindings_.clear();
    // A null controller leaves all tables empty, which the queries report as zero, false or -1.
    if (!bound_) return;
    for (const auto& layer : bound_->layers) {
        auto& infos = states_.emplace_back();
        for (const auto& s : layer.states) {
            StateInfo info;
            info.shortHash = animHash(s.name);
            info.fullHash = animHash(layer.name + "." + s.name);
            info.clip = clipIndexFor(s.clip.get());
            infos.push_back(info);
        }
        LayerPlayback lp;
        lp.state = defaultStateIndex(layer);
        // Reports only a default that was named but not found. An empty default name, or a layer
        // without states (index -1), passes silently.
        if (!layer.defaultState.empty() && lp.state >= 0 &&
            layer.states[lp.state].name != layer.defaultState)
            sceneError("default:" + layer.name, "controller '" + controller.id() + "' layer '" +
                                                    layer.name + "' has no default state '" +
                                                    layer.defaultState + "'; it starts in '" +
                                                    layer.states[lp.state].name + "'");
        layers_.push_back(lp);
    }
    // Same order as the controller's parameters, so parameterIndex() also indexes params_.
    for (const auto& p : bound_->parameters) params_.push_back(p.defaultValue);
}

const Animator::StateInfo* Animator::stateInfo(int layer, int state) const {
    // Also turns away state -1, which a layer without states holds, so callers need no check of
    // their own.
    if (layer < 0 || layer >= static_cast<int>(states_.size())) return nullptr;
    if (state < 0 || state >= static_cast<int>(states_[layer].size())) return nullptr;
    return &states_[layer][state];
}

const AnimationClip* Animator::clipOf(int layer, int state) const {
    const StateInfo* info = stateInfo(layer, state);
    return info && info->clip >= 0 ? clips_[info->clip].clip : nullptr;
}

void Animator::reportUnknown(const std::string& what, int layer) const {
    std::string where = layer >= 0 ? " on layer " + std::to_string(layer) : "";
    if (!bound_) {
        sceneError("nocontroller", "no controller set; cannot play " + what + where);
        return;
    }
    sceneError("state:" + what + where,
               "controller '" + controller.id() + "' has no state " + what + where);
}

bool Animator::resolve(std::string_view name, int layer, int& outLayer, int& outState) const {
    sync();
    const int n = bound_ ? static_cast<int>(bound_->layers.size()) : 0;
    // A negative layer searches 0 to n - 1, any other just itself: with three layers, -1 covers 0
    // to 2 and 1 covers only 1. A layer of n or more skips straight to the error.
    if (layer < n) {
        // Full names first, on the given layer or anywhere.
        for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? n : layer + 1); ++l) {
            const auto& L = bound_->layers[l];
            for (std::size_t s = 0; s < L.states.size(); ++s) {
                if (isFullName(name, L.name, L.states[s].name)) {
                    outLayer = l;
                    outState = static_cast<int>(s);
                    return true;
                }
            }
        }
        // A separate second pass, so a short name on an early layer cannot win over a full name on
        // a later one.
        for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? n : layer + 1); ++l) {
            const auto& L = bound_->layers[l];
            for (std::size_t s = 0; s < L.states.size(); ++s) {
                if (L.states[s].name == name) {
                    outLayer = l;
                    outState = static_cast<int>(s);
                    return true;
                }
            }
        }
    }
    std::string quoted(1, '\'');  // not "'" + ...: trips GCC 12's -Wrestrict
    quoted.append(name).push_back('\'');
    reportUnknown(quoted, layer);
    return false;
}

bool Animator::resolve(int hash, int layer, int& outLayer, int& outState) const {
    sync();
    const int n = static_cast<int>(states_.size());
    if (layer < n) {
        // Pass 0 compares full-name hashes on all searched layers, pass 1 short-name hashes, the
        // same precedence as for text names.
        for (int pass = 0; pass < 2; ++pass) {
            for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? n : layer + 1); ++l) {
                for (std::size_t s = 0; s < states_[l].size(); ++s) {
                    const StateInfo& info = states_[l][s];
                    if ((pass == 0 ? info.fullHash : info.shortHash) == hash) {
                        outLayer = l;
                        outState = static_cast<int>(s);
                        return true;
                    }
                }
            }
        }
    }
    reportUnknown("with hash " + std::to_string(hash), layer);
    return false;
}

// Expects indices that resolve() has produced; it does not check them.
void Animator::start(int layer, int state, float duration) {
    LayerPlayback& lp = layers_[layer];
    if (duration > 0 && lp.state >= 0) {
        // Must be read before fromState is overwritten. If Idle is still fading into Run when
        // Punch starts, fromState holds Idle, so the new fade is marked frozen and Run becomes the
        // state faded from.
        lp.fromFrozen = lp.fromState >= 0;
        lp.fromState = lp.state;
        lp.fromTime = lp.time;
        lp.fadeDuration = duration;
        lp.fadeElapsed = 0;
    } else {
        // Also ends a fade that was still running.
        lp.fromState = -1;
    }
    lp.state = state;
    lp.time = 0;
    // Event progress restarts with the clip, so replaying the current state can fire its events
    // again.
    lp.eventTime = 0;
    lp.eventsStarted = false;
    ++lp.generation;
    // Comes last, since it gets only the layer and must find the new fade already recorded.
    if (lp.fromState >= 0) captureFadeBase(layer);
}

void Animator::play(std::string_view state, int layer) {
    // A duration of 0 takes the no-fade branch of start().
    crossFade(state, 0.0f, layer);
}

void Animator::play(int stateHash, int layer) {
    crossFade(stateHash, 0.0f, layer);
}

void Animator::crossFade(std::string_view state, float duration, int layer) {
    int l = 0, s = 0;
    if (resolve(state, layer, l, s)) start(l, s, duration);
}

void Animator::crossFade(int stateHash, float duration, int layer) {
    int l = 0, s = 0;
    if (resolve(stateHash, layer, l, s)) start(l, s, duration);
}

// The pointer refers into layers_, which a rebind clears, so use it at once and do not store it.
const Animator::LayerPlayback* Animator::playback(int layer) const {
    sync();
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? &layers_[layer] : nullptr;
}

int Animator::currentStateHash(int layer) const {
    const LayerPlayback* lp = playback(layer);
    const StateInfo* info = lp ? stateInfo(layer, lp->state) : nullptr;
    return info ? info->fullHash : 0;
}

float Animator::currentStateTime(int layer) const {
    const LayerPlayback* lp = playback(layer);
    return lp ? static_cast<float>(lp->time) : 0.0f;
}

float Animator::currentStateLength(int layer) const {
    const LayerPlayback* lp = playback(layer);
    const AnimationClip* clip = lp ? clipOf(layer, lp->state) : nullptr;
    return clip ? clip->length : 0.0f;
}

bool Animator::isInTransition(int layer) const {
    const LayerPlayback* lp = playback(layer);
    return lp && lp->fromState >= 0;
}

// Matches full-name hashes only and logs nothing, unlike resolve().
bool Animator::hasState(int fullNameHash) const {
    sync();
    for (const auto& layer : states_)
        for (const auto& s : layer)
            if (s.fullHash == fullNameHash) return true;
    return false;
}

int Animator::layerCount() const {
    sync();
    return static_cast<int>(layers_.size());
}

int Animator::layerIndex(std::string_view name) const {
    sync();
    return bound_ ? indexByName(bound_->layers, name) : -1;
}

int Animator::parameterIndex(std::string_view name) const {
    sync();
    return bound_ ? indexByName(bound_->parameters, name) : -1;
}

bool Animator::hasParameter(std::string_view name) const {
    return parameterIndex(name) >= 0;
}

void Animator::setFloat(std::string_view name, float value) {
    int i = parameterIndex(name);
    if (i < 0) {
        sceneError(
            "param:" + std::string(name),
            "controller '" + controller.id() + "' has no parameter '" + std::string(name) + "'");
        return;
    }
    params_[i] = value;
}

float Animator::getFloat(std::string_view name) const {
    int i = parameterIndex(name);
    // An unknown name reads as 0 without an error, whereas setFloat() reports it.
    return i < 0 ? 0.0f : params_[i];
}

void Animator::setBool(std::string_view name, bool value) {
    // Bools share the float storage: true is stored as 1.0, and any nonzero float, such as 0.5,
    // reads back as true.
    setFloat(name, value ? 1.0f : 0.0f);
}

bool Animator::getBool(std::string_view name) const {
    return getFloat(name) != 0.0f;
}

std::vector<std::string> Animator::missing(const std::vector<std::string>& states,
                                           const std::vector<std::string>& parameters) const {
    sync();
    std::vector<std::string> out;
    if (!bound_) {
        out.push_back(describePath() + ": no controller set");
        return out;
    }
    // A name without a layer ("Dialogue") is played on whichever layer holds it.
    int layer = 0, state = 0;
    for (const auto& s : states) {
        // A name with a dot is checked quietly by its full-name hash. One without a dot goes
        // through resolve() on all layers, which also logs an error when it finds nothing.
        bool found =
            s.find('.') == std::string::npos ? resolve(s, -1, layer, state) : hasState(animHash(s));
        if (!found) out.push_back("controller '" + controller.id() + "' has no state '" + s + "'");
    }
    for (const auto& p : parameters)
        if (!hasParameter(p))
            out.push_back("controller '" + controller.id() + "' has no parameter '" + p + "'");
    return out;
}

}  // namespace engine
