#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

// The fixed 32-bit hash (FNV-1a) of a state's full name ("Arms.Punch_Left")
// or of a parameter name, as an int. Game code keeps these in `_anim_` fields.
int animHash(std::string_view name);

// Layered animation state machine of a scene object. Layers by index and
// name; each layer plays one state (cross-fading from the previous one);
// float and bool parameters; playback speed (0 freezes it). Clips animate
// the object and its children and fire clip events that call a described
// operation of a component on this object.
//
// Names: a full name ("Arms.Idle") works with or without a layer; a short
// name ("Idle") resolves within the given layer, or with layer -1 on the
// first layer that holds it. Hashes likewise (full-name or short-name hash).
// Playing a state always starts it from its beginning, even when it is the
// one playing (a second punch replays the punch).
//
// Playing an unknown state logs one error naming the controller and the
// state (once per animator and state), and changes nothing.
//
// The controller may be set after creation: the animator binds to it (every
// layer in its default state) the first time it is used after a change.
class Animator : public Component {
    BB_COMPONENT(Animator)
public:
    Asset<AnimatorController> controller;
    float speed = 1.0f;
    // Holds its pose while a hit-stop holds (see HitStop).
    bool hitStop = false;

    // Binds the controller and sizes the pose buffers, so that the first
    // show of a hidden object allocates nothing (done when its scene loads).
    void prepare();

    // By full name ("Arms.Punch_Left") or, with a layer, by short name ("Idle").
    // layer -1: whichever layer holds the state.
    void play(std::string_view state, int layer = -1);
    void play(int stateHash, int layer = -1);
    // duration in seconds of scaled time; 0 switches at once.
    void crossFade(std::string_view state, float duration, int layer = -1);
    void crossFade(int stateHash, float duration, int layer = -1);

    // Full-name hash of the state playing on a layer (a cross-fade's
    // destination counts from the moment it starts); 0 for a bad layer.
    int currentStateHash(int layer) const;
    // Seconds the current state of a layer has played (state speed included).
    float currentStateTime(int layer) const;
    // Length in seconds of the current state's clip (0 without a clip).
    float currentStateLength(int layer) const;
    // True while the layer cross-fades into its current state.
    bool isInTransition(int layer) const;
    bool hasState(int fullNameHash) const;
    int layerCount() const;
    int layerIndex(std::string_view name) const;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    void setSpeed(float s) { speed = s; }

    // Which component of an animated object a colour or sprite track sets.
    enum class RendererKind : std::uint8_t { None, Sprite, Image, Text, Words };

    // Advances by dt scaled seconds (times `speed`): called by the animation
    // system once per frame. Applies the clips, then fires clip events.
    void advance(float dt);

    // Missing states and parameters, as messages; empty when all are there.
    std::vector<std::string> missing(const std::vector<std::string>& states,
                                     const std::vector<std::string>& parameters) const;

    // Scene-file operations.
    void playByName(std::string state) { play(std::string_view(state)); }
    void crossFadeByName(std::string state, float duration) {
        crossFade(std::string_view(state), duration);
    }
    void setBoolByName(std::string name, bool value) { setBool(name, value); }
    void setFloatByName(std::string name, float value) { setFloat(name, value); }

protected:
    void onCreate() override;
    void onPrepare() override { prepare(); }
    void onEnable() override;
    // A hidden animator starts over from its default states when shown
    // again (a pooled attack replays its clip from the start).
    void onDisable() override;

private:
    struct LayerPlayback {
        int state = -1;  // index in the controller's layer; -1: nothing
        double time = 0;
        int fromState = -1;  // the state fading out, -1 when not fading
        double fromTime = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        // Fading from the pose an interrupted fade had reached, not from a state.
        bool fromFrozen = false;
        double eventTime = 0;  // state time up to which events have fired
        bool eventsStarted = false;
        std::uint32_t generation = 0;  // changes with every play on this layer
    };
    struct StateInfo {
        int fullHash = 0;
        int shortHash = 0;
        int clip = -1;  // index into clips_
    };
    // Per clip of the controller: where its tracks' bindings and its
    // events' parsed arguments start.
    struct ClipInfo {
        const AnimationClip* clip = nullptr;
        int firstTrack = 0;
        int firstEvent = 0;
    };
    // One animated property of one object.
    struct Binding {
        std::string path;
        AnimationTrack::Property property = AnimationTrack::Property::Position;
        Ref<SceneObject> target;
        // The target's component a colour or sprite track sets, looked up
        // again only after the scene's structure changes.
        Ref<Component> renderer;
        RendererKind rendererKind = RendererKind::None;
        std::uint64_t rendererVersion = ~std::uint64_t{0};
    };
    struct Sample {
        glm::vec4 v{0.0f};  // position, scale, colour, active (x)
        glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
        const Asset<Sprite>* sprite = nullptr;
    };

    // Binds to `controller` when it changed since the last use.
    void sync() const;
    void bind() const;
    int clipIndexFor(const AnimationClip* clip) const;
    // The calls of a clip's events get ready for them (a sound loads its clip).
    void prepareEvents(const AnimationClip& clip, int firstEvent) const;
    void sizePoseBuffers();
    // Layer and state for a name or hash; false (error logged) when unknown.
    bool resolve(std::string_view name, int layer, int& outLayer, int& outState) const;
    bool resolve(int hash, int layer, int& outLayer, int& outState) const;
    void start(int layer, int state, float duration);
    void reportUnknown(const std::string& what, int layer) const;
    const LayerPlayback* playback(int layer) const;  // null for a bad layer
    const StateInfo* stateInfo(int layer, int state) const;
    const AnimationClip* clipOf(int layer, int state) const;
    int parameterIndex(std::string_view name) const;

    // Clip application (animator_pose.cpp).
    void applyPose();
    void sampleLayer(const LayerPlayback& lp, int layerIndex);
    static Sample sampleAt(const AnimationTrack& track, float t);
    SceneObject* bindingTarget(int binding);
    // The component of the binding's target that its colour or sprite track
    // sets (kind None: there is none).
    Component* rendererOf(Binding& b, SceneObject& target, RendererKind& kind);
    void readCurrent(int binding, Sample& out);
    void writeSample(int binding, const Sample& s);
    void markTouched(int binding);
    // Remembers, at a fade's start, the values it blends from where no state
    // supplies them, so that the fade runs linearly.
    void captureFadeBase(int layer);
    // Clip events (animator_events.cpp).
    void fireEvents(int layer);
    bool fireEvent(int layer, const ClipInfo& info, std::size_t event);

    // Bound lazily (see above), so even const queries see the right controller.
    mutable const AnimatorController* bound_ = nullptr;
    bool restartOnEnable_ = false;
    void restartLayers();
    mutable std::vector<LayerPlayback> layers_;
    mutable std::vector<std::vector<StateInfo>> states_;
    mutable std::vector<float> params_;
    mutable std::vector<ClipInfo> clips_;
    mutable std::vector<int> trackBinding_;  // per track of clips_, flattened
    mutable std::vector<Value> eventArgs_;   // per event of clips_, monostate: none
    mutable std::vector<Binding> bindings_;
    // Per frame, reused: the blended value of each binding and which are set.
    std::vector<Sample> samples_;
    std::vector<std::uint8_t> touched_;
    std::vector<int> touchedList_;
    std::vector<Sample> fadeBase_;  // per binding, see captureFadeBase
};

}  // namespace engine
