/*
 * Moves an animator's state times forward, turns the clips of its layers into one sample per
 * binding, and writes those samples to the scene objects. The order in advance is times, then
 * pose, then events, so an event's handler sees the objects as posed for this step. Layers are
 * sampled in order into samples_ and later ones overwrite earlier ones, while touchedList_ records
 * which bindings need writing. Object and renderer lookups are cached in the bindings. Writing can
 * run hooks of other components, so the bound controller is checked again between writes and
 * between layers' events.
 */
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clip_sampling.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

using Property = AnimationTrack::Property;

// Negative speeds would run clips backwards and refire events, and NaN would
// spoil every pose after it: both hold at 0.
double nonNegative(float s) {
    // NaN fails the comparison, so this one test turns both NaN and negatives into 0.
    return s > 0 ? static_cast<double>(s) : 0.0;
}

// These hold no in-between value, so a fade switches them at its half instead of mixing them.
bool blendsByStep(Property p) {
    return p == Property::Sprite || p == Property::Active;
}

glm::vec4 toVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The casts are unchecked: c and kind must come from the same rendererOf call. Kind None yields
// null, which callers take as having no colour to read or write.
Color* colorOf(Component* c, Animator::RendererKind kind) {
    using Kind = Animator::RendererKind;
    switch (kind) {
        case Kind::Sprite:
            return &static_cast<SpriteRenderer*>(c)->color;
        case Kind::Image:
            return &static_cast<UIImage*>(c)->color;
        case Kind::Text:
            return &static_cast<UIText*>(c)->color;
        case Kind::Words:
            return &static_cast<TextRenderer*>(c)->color;
        case Kind::None:
            break;
    }
    return nullptr;
}

// Text kinds have a colour but no sprite, so they end in null like None.
Asset<Sprite>* spriteOf(Component* c, Animator::RendererKind kind) {
    using Kind = Animator::RendererKind;
    if (kind == Kind::Sprite) return &static_cast<SpriteRenderer*>(c)->sprite;
    if (kind == Kind::Image) return &static_cast<UIImage*>(c)->sprite;
    return nullptr;
}

}  // namespace

// Finds the component a colour or sprite track acts on and caches it under the world's structure
// version. A cached "none" is a valid answer too, so an object without a renderer is not searched
// again until the structure changes. A null handle with a kind other than None means the cached
// component is gone and forces a new search.
Component* Animator::rendererOf(Binding& b, SceneObject& target, RendererKind& kind) {
    const World* w = target.world();
    const std::uint64_t version = w ? w->structureVersion() : 0;
    Component* c = b.renderer.get();
    if (b.rendererVersion == version &&
        (c ? !c->isDestroying() : b.rendererKind == RendererKind::None)) {
        kind = b.rendererKind;
        return c;
    }
    // The first of these the object has, as a colour or sprite track sees them.
    c = nullptr;
    kind = RendererKind::None;
    // Text components are tried for colour tracks alone, as they have no sprite to set.
    const bool colour = b.property == Property::Color;
    if (auto* r = target.getComponent<SpriteRenderer>())
        c = r, kind = RendererKind::Sprite;
    else if (auto* img = target.getComponent<UIImage>())
        c = img, kind = RendererKind::Image;
    else if (auto* text = colour ? target.getComponent<UIText>() : nullptr)
        c = text, kind = RendererKind::Text;
    else if (auto* words = colour ? target.getComponent<TextRenderer>() : nullptr)
        c = words, kind = RendererKind::Words;
    b.renderer = c;
    b.rendererKind = kind;
    b.rendererVersion = version;
    return c;
}

// With dt 0.02, animator speed 2 and state speed 0.5, step is 0.04 and the state's time grows by
// 0.02. The fade grows by the full 0.04: state speeds do not stretch it.
void Animator::advance(float dt) {
    sync();
    if (!bound_) return;
    const AnimatorController* controllerNow = bound_;
    const double step = nonNegative(dt) * nonNegative(speed);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerPlayback& lp = layers_[i];
        const auto& states = bound_->layers[i].states;
        if (lp.state >= 0) lp.time += step * nonNegative(states[lp.state].speed);
        if (lp.fromState >= 0) {
            lp.fromTime += step * nonNegative(states[lp.fromState].speed);
            lp.fadeElapsed += static_cast<float>(step);
            // Ending the fade before the pose is sampled makes this step show the new state alone.
            // A fade of duration 0 ends here at its first step.
            if (lp.fadeElapsed >= lp.fadeDuration) lp.fromState = -1;
        }
    }
    applyPose();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // An event may hide this object, disable this animator or swap its controller.
        if (bound_ != controllerNow || !isActiveAndEnabled()) return;
        fireEvents(static_cast<int>(i));
    }
}

// Does the binding and buffer growth ahead of time, so that the first advance finds it done.
void Animator::prepare() {
    sync();
    sizePoseBuffers();
}

void Animator::sizePoseBuffers() {
    // The buffers grow but do not shrink here, and the size of samples_ stands for all three. New
    // touched_ entries must start at 0, or markTouched would skip their bindings.
    if (samples_.size() < bindings_.size()) {
        samples_.resize(bindings_.size());
        touched_.resize(bindings_.size(), 0);
        touchedList_.reserve(bindings_.size());
    }
}

// Samples all layers before writing anything, so a binding that several layers animate is written
// once, with the last layer's value, and no layer reads a half-written pose.
void Animator::applyPose() {
    sizePoseBuffers();
    for (std::size_t i = 0; i < layers_.size(); ++i) sampleLayer(layers_[i], static_cast<int>(i));
    const AnimatorController* controllerNow = bound_;
    for (int b : touchedList_) {
        // Showing an object may run its hooks, which may swap this controller.
        if (bound_ != controllerNow) break;
        writeSample(b, samples_[b]);
    }
    // Clearing by the list resets just the flags that were set. A flag left at 1 would keep its
    // binding out of the next pose and make its old sample pass for a current one.
    for (int b : touchedList_)
        if (b < static_cast<int>(touched_.size())) touched_[b] = 0;
    touchedList_.clear();
}

// The flag keeps a binding from entering the list twice when several tracks or layers set it.
void Animator::markTouched(int binding) {
    if (!touched_[binding]) {
        touched_[binding] = 1;
        touchedList_.push_back(binding);
    }
}

// Writes one layer's values into samples_, in two passes: first the tracks of the current state's
// clip, then those that just the fading-out clip has. A state without a clip gives a null ClipInfo
// and adds no tracks, but a fade into or out of it still runs.
void Animator::sampleLayer(const LayerPlayback& lp, int layerIndex) {
    const StateInfo* toInfo = stateInfo(layerIndex, lp.state);
    const StateInfo* fromInfo = lp.fromState >= 0 ? stateInfo(layerIndex, lp.fromState) : nullptr;
    const ClipInfo* to = toInfo && toInfo->clip >= 0 ? &clips_[toInfo->clip] : nullptr;
    // An interrupted fade blends from the pose it had reached (fadeBase_).
    const ClipInfo* from =
        fromInfo && fromInfo->clip >= 0 && !lp.fromFrozen ? &clips_[fromInfo->clip] : nullptr;
    const bool fading = lp.fromState >= 0 && lp.fadeDuration > 0;
    // The weight of the incoming state: 0.1 s into a 0.4 s fade gives 0.25, so a position going
    // from 0 to 10 stands at 2.5.
    const float w = fading ? std::clamp(lp.fadeElapsed / lp.fadeDuration, 0.0f, 1.0f) : 1.0f;

    // The binding of track k of a clip, and whether a clip animates a binding.
    auto bindingOf = [&](const ClipInfo& c, std::size_t k) {
        return trackBinding_[c.firstTrack + k];
    };
    // Tracks of two clips are matched by binding index, not by their place in the clip.
    auto findTrack = [&](const ClipInfo* c, int binding) -> const AnimationTrack* {
        if (!c) return nullptr;
        for (std::size_t k = 0; k < c->clip->tracks.size(); ++k)
            if (bindingOf(*c, k) == binding) return &c->clip->tracks[k];
        return nullptr;
    };
    auto blend = [](Property p, const Sample& a, const Sample& b, float f) {
        if (blendsByStep(p)) return f >= 0.5f ? b : a;
        Sample out = b;
        if (p == Property::Rotation)
            out.q = blendRotation(a.q, b.q, f);
        else
            out.v = glm::mix(a.v, b.v, f);
        return out;
    };
    // What the binding holds without the track at hand: the sample already taken this step, such
    // as a lower layer's, else the object's own value. Call bindingTarget first, since readCurrent
    // needs a resolved target.
    auto current = [&](int b) {
        Sample s;
        if (touched_[b])
            s = samples_[b];
        else
            readCurrent(b, s);
        return s;
    };

    if (to) {
        const float t = clipTime(*to->clip, lp.time);
        const float tf = from && fading ? clipTime(*from->clip, lp.fromTime) : 0.0f;
        for (std::size_t k = 0; k < to->clip->tracks.size(); ++k) {
            const AnimationTrack& track = to->clip->tracks[k];
            const int b = bindingOf(*to, k);
            if (!bindingTarget(b)) continue;
            Sample value = sampleAt(track, t);
            if (fading) {
                const AnimationTrack* other = findTrack(from, b);
                // The start of the blend is the old clip's own value if it animates this binding.
                // Otherwise smooth properties start from the pose captured at the fade's start,
                // and switching ones keep what they show until the half. A frozen fade has no old
                // clip here and takes the latter two ways.
                const Sample base = other                          ? sampleAt(*other, tf)
                                    : blendsByStep(track.property) ? current(b)
                                                                   : fadeBase_[b];
                value = blend(track.property, base, value, w);
            }
            samples_[b] = value;
            markTouched(b);
        }
    }
    if (from && fading) {
        const float tf = clipTime(*from->clip, lp.fromTime);
        for (std::size_t k = 0; k < from->clip->tracks.size(); ++k) {
            const AnimationTrack& track = from->clip->tracks[k];
            const int b = bindingOf(*from, k);
            // Bindings that both clips animate were blended in the first pass, and doing them
            // again would overwrite that result.
            if (findTrack(to, b) || !bindingTarget(b)) continue;
            // Animated only by the state fading out: it eases into what it
            // holds without that state.
            samples_[b] = blend(track.property, sampleAt(track, tf), current(b), w);
            markTouched(b);
        }
    }
}

// Records where the smooth properties of the incoming clip stand. It reads lp.state as the state
// being faded in, so the layer must have switched already, and the fade's first pose must not have
// been written yet.
void Animator::captureFadeBase(int layer) {
    if (fadeBase_.size() < bindings_.size()) fadeBase_.resize(bindings_.size());
    const LayerPlayback& lp = layers_[layer];
    const StateInfo* info = stateInfo(layer, lp.state);
    if (!info || info->clip < 0) return;
    const ClipInfo& to = clips_[info->clip];
    for (std::size_t k = 0; k < to.clip->tracks.size(); ++k) {
        const int b = trackBinding_[to.firstTrack + k];
        // Sprites and active flags switch at the half from what they show then.
        if (!blendsByStep(to.clip->tracks[k].property) && bindingTarget(b))
            readCurrent(b, fadeBase_[b]);
    }
}

Animator::Sample Animator::sampleAt(const AnimationTrack& track, float t) {
    Sample s;
    switch (track.property) {
        case Property::Rotation:
            // Keys are interpolated as degrees and converted afterwards, so keys at 0 and 360 make
            // a full turn. Blends between clips work on the quaternions instead.
            s.q = eulerDegrees(glm::vec3(sampleTrack(track, t)));
            break;
        case Property::Sprite:
        case Property::Active:
            if (const auto* key = stepKey(track, t)) {
                s.v = key->value;
                // Points into the clip's key rather than copying the asset, so the sample is valid
                // only while the clip lives. A track without keys leaves the pointer null.
                s.sprite = &key->sprite;
            }
            break;
        default:
            s.v = sampleTrack(track, t);
    }
    return s;
}

// A found object stays the target even if it is later moved elsewhere in the tree. A failed lookup
// is reported but not cached, so a child added later under that path is picked up.
SceneObject* Animator::bindingTarget(int binding) {
    Binding& b = bindings_[binding];
    if (SceneObject* o = b.target.get()) return o;
    SceneObject* o = b.path.empty() ? &object() : object().findPath(b.path);
    if (o)
        b.target = o;
    else
        sceneError("path:" + b.path, "a clip of controller '" + controller.id() + "' animates '" +
                                         b.path + "', which is not a child of " + object().path());
    return o;
}

// Needs a target that bindingTarget has just resolved, as it is dereferenced unchecked. Without a
// fitting renderer, out keeps the value it came with.
void Animator::readCurrent(int binding, Sample& out) {
    SceneObject& o = *bindings_[binding].target;
    switch (bindings_[binding].property) {
        case Property::Position:
            out.v = glm::vec4(o.localPosition(), 0.0f);
            break;
        case Property::Rotation:
            out.q = o.localRotation();
            break;
        case Property::Scale:
            out.v = glm::vec4(o.localScale(), 0.0f);
            break;
        case Property::Color:
        case Property::Sprite: {
            RendererKind kind;
            Component* c = rendererOf(bindings_[binding], o, kind);
            if (bindings_[binding].property == Property::Color) {
                if (const Color* color = colorOf(c, kind)) out.v = toVec(*color);
            } else if (Asset<Sprite>* sprite = spriteOf(c, kind)) {
                // This is the renderer's own field, so writing the sample back compares equal and
                // assigns nothing.
                out.sprite = sprite;
            }
            break;
        }
        case Property::Active:
            out.v.x = o.activeSelf() ? 1.0f : 0.0f;
            break;
    }
}

void Animator::writeSample(int binding, const Sample& s) {
    SceneObject* target = bindings_[binding].target.get();
    // A hook run by an earlier write may have removed the object since it was sampled.
    if (!target) return;
    SceneObject& o = *target;
    const Property property = bindings_[binding].property;
    auto noRenderer = [&](const char* what) {
        sceneError(
            "renderer:" + bindings_[binding].path,
            "a clip of controller '" + controller.id() + "' sets the " + what + " of '" + o.path() +
                "', which has no " +
                (property == Property::Color ? "SpriteRenderer, UIImage, UIText or TextRenderer"
                                             : "SpriteRenderer or UIImage"));
    };
    switch (property) {
        case Property::Position:
            o.setLocalPosition(glm::vec3(s.v));
            break;
        case Property::Rotation:
            o.setLocalRotation(s.q);
            break;
        case Property::Scale:
            o.setLocalScale(glm::vec3(s.v));
            break;
        case Property::Color: {
            RendererKind kind;
            Component* renderer = rendererOf(bindings_[binding], o, kind);
            if (Color* color = colorOf(renderer, kind))
                *color = Color{s.v.r, s.v.g, s.v.b, s.v.a};
            else
                noRenderer("colour");
            break;
        }
        case Property::Sprite: {
            // Null when the track has no keys or no sprite could be read; the renderer then keeps
            // its sprite.
            if (!s.sprite) break;
            RendererKind kind;
            Component* renderer = rendererOf(bindings_[binding], o, kind);
            // Assigned only on a change: an asset copy copies its id.
            if (Asset<Sprite>* sprite = spriteOf(renderer, kind)) {
                if (!(*sprite == *s.sprite)) *sprite = *s.sprite;
            } else {
                noRenderer("sprite");
            }
            break;
        }
        case Property::Active:
            o.setActive(s.v.x > 0.5f);
            break;
    }
}

}  // namespace engine
