// Animation assets are JSON files under the content folder.
//
// A clip ("clips/boss_idle.json"); every key but "tracks" or "events" is optional:
//   {"loop": true, "length": 1.0,
//    "tracks": [
//      {"path": "Head", "property": "rotation",
//       "keys": [{"time": 0, "value": [0, 0, -5]}, {"time": 0.5, "value": [0, 0, 5]}]},
//      {"property": "color", "keys": [{"time": 0, "value": "#ffffff"}]},
//      {"property": "sprite", "keys": [{"time": 0, "value": "art/boss/head.svg"}]},
//      {"path": "Flash", "property": "active", "keys": [{"time": 0.2, "value": true}]}],
//    "events": [{"time": 0.5, "operation": "Step", "argument": 1}]}
// "path" ("" or left out: the animator's own object) names a child as
// "Child/Grandchild". Properties and their key values: "position" and
// "scale" [x, y] or [x, y, z] (local); "rotation" Euler degrees [x, y, z] or
// one number (about z); "color" [r, g, b], [r, g, b, a] or "#rrggbb(aa)";
// "sprite" a sprite id or null; "active" true or false. Keys go in time
// order. "length" defaults to the last key or event time. An event calls an
// operation of a component on the animator's object, with no argument or one
// (a bool, number or text).
//
// A controller ("controllers/boss.json"); "default" (first state when left
// out), "clip" (none: the state animates nothing), "speed" (1) and
// "parameters" are optional:
//   {"layers": [
//      {"name": "Move", "default": "Idle", "states": [
//        {"name": "Idle", "clip": "clips/boss_idle.json"},
//        {"name": "Move_Left", "speed": 1.5, "clip": {"loop": true, "tracks": []}}]}],
//    "parameters": [{"name": "Gun", "type": "bool", "default": false},
//                   {"name": "Blend", "type": "float", "default": 0.5}]}
// A state's clip is either a clip id or a clip written inline; an inline
// clip is named "<controller id>#<Layer>.<State>".
//
// Errors name the file and the JSON pointer; a file with any error does not load.

#include "engine/animation/animation_loader.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "engine/animation/animator_controller.h"
#include "engine/core/describe.h"
#include "engine/core/json_depth.h"
#include "engine/core/text_file.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// 16 times 1,048,576 bytes, passed to readTextFile() as its limit.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;

// Gathers errors instead of stopping at the first, so one load can report several mistakes. The
// readers below mostly return nothing: an empty `errors` at the end is what counts as success.
class LoadContext : public ReadContext {
public:
    LoadContext(AssetStore& store, std::string file) : store_(store), file_(std::move(file)) {}
    // An asset file is read outside any scene, so there are no objects to name.
    SceneObject* findObject(std::string_view) override { return nullptr; }
    AssetStore* assets() override { return &store_; }
    void error(std::string_view message) override {
        // Gives lines such as "clips/a.json: /tracks/0/property: expected ...". An error at the
        // top of the file has no pointer part.
        std::string line = file_ + ": ";
        if (!pointer.empty()) line += pointer + ": ";
        line += message;
        errors.push_back(std::move(line));
    }
    const std::string& file() const { return file_; }
    std::vector<std::string> errors;

private:
    AssetStore& store_;
    std::string file_;
};

// Reports keys of `j` outside `allowed`; false when `j` is no object.
bool checkObject(const Json& j, std::initializer_list<std::string_view> allowed, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            ReadContext::Scope scope(ctx, key);
            ctx.error("unknown key '" + key + "'");
        }
    }
    // True even after unknown keys: they already fail the load, and going on lets the caller find
    // further errors.
    return true;
}

template <class T>
void readOptional(const Json& j, std::string_view key, T& out, LoadContext& ctx) {
    auto it = j.find(key);
    // An absent key leaves `out` as it was, so callers put the default there first. A null is not
    // treated as absent; it goes to the codec.
    if (it == j.end()) return;
    ReadContext::Scope scope(ctx, key);
    FieldCodec<T>::read(*it, out, ctx);
}

// The result points into `j` and lives no longer than it. The error is reported at the enclosing
// object, since a missing key has no place of its own.
const Json* required(const Json& j, std::string_view key, LoadContext& ctx) {
    auto it = j.find(key);
    if (it != j.end()) return &*it;
    ctx.error("missing key '" + std::string(key) + "'");
    return nullptr;
}

bool readProperty(const Json& j, AnimationTrack::Property& out, LoadContext& ctx) {
    using P = AnimationTrack::Property;
    static constexpr std::pair<std::string_view, P> kNames[] = {
        {"position", P::Position}, {"rotation", P::Rotation}, {"scale", P::Scale},
        {"color", P::Color},       {"sprite", P::Sprite},     {"active", P::Active}};
    if (j.is_string())
        for (const auto& [name, p] : kNames)
            if (j.get<std::string>() == name) {
                out = p;
                return true;
            }
    // Reached both by an unknown name and by a value that is not text.
    ctx.error("expected one of position, rotation, scale, color, sprite, active");
    return false;
}

// Fills the one field of the key that its property uses: `sprite` for sprites, the four-part
// `value` for the rest. The track's property must therefore be known before any key is read.
void readKeyValue(const Json& j, AnimationTrack::Property property, AnimationTrack::Key& key,
                  LoadContext& ctx) {
    using P = AnimationTrack::Property;
    switch (property) {
        case P::Position:
        case P::Scale: {
            glm::vec3 v{0.0f};
            FieldCodec<glm::vec3>::read(j, v, ctx);
            key.value = glm::vec4(v, 0.0f);
            break;
        }
        case P::Rotation: {
            glm::vec3 v{0.0f};
            // A single number turns about z: 30 becomes (0, 0, 30).
            if (j.is_number())
                FieldCodec<float>::read(j, v.z, ctx);
            else
                FieldCodec<glm::vec3>::read(j, v, ctx);
            key.value = glm::vec4(v, 0.0f);
            break;
        }
        case P::Color: {
            Color c;
            FieldCodec<Color>::read(j, c, ctx);
            key.value = {c.r, c.g, c.b, c.a};
            break;
        }
        case P::Sprite:
            FieldCodec<Asset<Sprite>>::read(j, key.sprite, ctx);
            break;
        case P::Active: {
            bool b = false;
            FieldCodec<bool>::read(j, b, ctx);
            // Booleans share the numeric value: x is 1 for true and 0 for false.
            key.value.x = b ? 1.0f : 0.0f;
            break;
        }
    }
}

// `lastTime` is carried across all tracks of a clip and grows to the latest key time, from which
// readClip() takes the default length.
void readTrack(const Json& j, AnimationTrack& track, float& lastTime, LoadContext& ctx) {
    if (!checkObject(j, {"path", "property", "keys"}, ctx)) return;
    readOptional(j, "path", track.path, ctx);
    const Json* property = required(j, "property", ctx);
    if (!property) return;
    {
        ReadContext::Scope scope(ctx, "property");
        // Without a valid property the key values have no known form, so the keys are not looked
        // at.
        if (!readProperty(*property, track.property, ctx)) return;
    }
    const Json* keys = required(j, "keys", ctx);
    if (!keys) return;
    // Stays open to the end of the function, so the errors of each key are placed under "keys" and
    // its index.
    ReadContext::Scope keysScope(ctx, "keys");
    if (!keys->is_array()) {
        ctx.error("expected a list of {time, value}");
        return;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadContext::Scope scope(ctx, std::to_string(i));
        const Json& k = (*keys)[i];
        if (!checkObject(k, {"time", "value"}, ctx)) continue;
        AnimationTrack::Key key;
        readOptional(k, "time", key.time, ctx);
        if (const Json* value = required(k, "value", ctx)) {
            ReadContext::Scope valueScope(ctx, "value");
            readKeyValue(*value, track.property, key, ctx);
        }
        // Equal times pass, so 0, 0.5, 0.5 is accepted while 0.5, 0.2 is not.
        if (key.time < 0 || (!track.keys.empty() && key.time < track.keys.back().time)) {
            ReadContext::Scope timeScope(ctx, "time");
            ctx.error("key times must be 0 or more and in order");
        }
        lastTime = std::max(lastTime, key.time);
        // Added even when its time is wrong, so the next key is compared with this one: in 0, 0.5,
        // 0.2, 0.3 just the 0.2 is reported.
        track.keys.push_back(std::move(key));
    }
}

void readEvent(const Json& j, AnimationEvent& event, LoadContext& ctx) {
    if (!checkObject(j, {"time", "operation", "argument"}, ctx)) return;
    readOptional(j, "time", event.time, ctx);
    if (event.time < 0) {
        ReadContext::Scope scope(ctx, "time");
        ctx.error("expected a time of 0 or more");
    }
    if (const Json* op = required(j, "operation", ctx)) {
        ReadContext::Scope scope(ctx, "operation");
        FieldCodec<std::string>::read(*op, event.operation, ctx);
        // Limited to real strings, so a value of another type does not also get this message.
        if (op->is_string() && event.operation.empty()) ctx.error("expected an operation name");
    }
    auto arg = j.find("argument");
    // A null argument means the same as none: `argumentJson` stays as it was.
    if (arg == j.end() || arg->is_null()) return;
    if (arg->is_number()) {
        ReadContext::Scope scope(ctx, "argument");
        double number = 0;
        // Kept as JSON text, which preserves the type: the number 1 is stored as 1, the text "1"
        // with its quotes.
        if (readContentNumber(*arg, number, ctx)) event.argumentJson = arg->dump();
    } else if (arg->is_boolean() || arg->is_string()) {
        event.argumentJson = arg->dump();
    } else {
        ReadContext::Scope scope(ctx, "argument");
        ctx.error("expected a bool, a number or a text");
    }
}

template <class T>
void readList(const Json& j, std::string_view key, std::vector<T>& out, LoadContext& ctx,
              const auto& readOne) {
    auto it = j.find(key);
    // An absent list is no error here; a caller that needs one checks for the key itself.
    if (it == j.end()) return;
    ReadContext::Scope scope(ctx, key);
    if (!it->is_array()) {
        ctx.error("expected a list");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        ReadContext::Scope item(ctx, std::to_string(i));
        // The entry is added before it is read and stays if reading fails, so positions in `out`
        // match those in the file. checkUnique() relies on that for its error pointers.
        readOne((*it)[i], out.emplace_back());
    }
}

void readClip(const Json& j, AnimationClip& clip, LoadContext& ctx) {
    if (!checkObject(j, {"name", "length", "loop", "tracks", "events"}, ctx)) return;
    // A name in the file replaces the one the caller set beforehand.
    readOptional(j, "name", clip.name, ctx);
    readOptional(j, "loop", clip.loop, ctx);
    float last = 0;
    readList(j, "tracks", clip.tracks, ctx,
             [&](const Json& t, AnimationTrack& track) { readTrack(t, track, last, ctx); });
    // Events may stand in any order, as they are sorted below; the keys of a track must already be
    // in order.
    readList(j, "events", clip.events, ctx, [&](const Json& e, AnimationEvent& event) {
        readEvent(e, event, ctx);
        last = std::max(last, event.time);
    });
    // Set before the optional read, so that "length" overrides it. With the last key at 0.5 and an
    // event at 0.8 the length is 0.8, unless the file gives another.
    clip.length = last;
    readOptional(j, "length", clip.length, ctx);
    if (clip.length < 0) {
        ReadContext::Scope scope(ctx, "length");
        ctx.error("expected a length of 0 or more");
    }
    // Same-time events fire in file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

void readState(const Json& j, const std::string& layerName, AnimatorController::State& state,
               AssetStore& store, LoadContext& ctx) {
    if (!checkObject(j, {"name", "clip", "speed"}, ctx)) return;
    // Read ahead of the clip, because an inline clip's name is built from it.
    if (const Json* name = required(j, "name", ctx)) {
        ReadContext::Scope scope(ctx, "name");
        FieldCodec<std::string>::read(*name, state.name, ctx);
    }
    readOptional(j, "speed", state.speed, ctx);
    if (state.speed < 0) {
        ReadContext::Scope scope(ctx, "speed");
        ctx.error("expected a speed of 0 or more");
    }
    auto clip = j.find("clip");
    if (clip == j.end() || clip->is_null()) return;
    ReadContext::Scope scope(ctx, "clip");
    if (clip->is_string()) {
        std::string error;
        state.clip = store.load<AnimationClip>(clip->get<std::string>(), error);
        // A referenced clip that fails to load fails the controller too, with the clip's own
        // errors in the message.
        if (!state.clip) ctx.error(error);
    } else if (clip->is_object()) {
        auto inlineClip = std::make_shared<AnimationClip>();
        // For example "controllers/boss.json#Move.Move_Left". The layer's name must have been read
        // by now.
        inlineClip->name = ctx.file() + "#" + layerName + "." + state.name;
        // Uses the controller's context, so mistakes in the inline clip are reported under this
        // state's "clip".
        readClip(*clip, *inlineClip, ctx);
        // Copied after readClip(), so a "name" inside the inline clip changes the id as well, and
        // before the pointer is moved away.
        std::string id = inlineClip->name;
        state.clip = Asset<AnimationClip>(std::move(inlineClip), std::move(id));
    } else {
        ctx.error("expected a clip id or an inline clip");
    }
}

void readParameter(const Json& j, AnimatorController::Parameter& p, LoadContext& ctx) {
    if (!checkObject(j, {"name", "type", "default"}, ctx)) return;
    if (const Json* name = required(j, "name", ctx)) {
        ReadContext::Scope scope(ctx, "name");
        FieldCodec<std::string>::read(*name, p.name, ctx);
    }
    std::string type = "bool";
    // Read before "default", because the type decides how the default is parsed.
    readOptional(j, "type", type, ctx);
    if (type == "float") {
        p.type = AnimatorController::Parameter::Type::Float;
        readOptional(j, "default", p.defaultValue, ctx);
    } else if (type == "bool") {
        bool b = false;
        readOptional(j, "default", b, ctx);
        // Both types share one float field: a bool is stored as 1 or 0.
        p.defaultValue = b ? 1.0f : 0.0f;
    } else {
        ReadContext::Scope scope(ctx, "type");
        ctx.error("expected \"bool\" or \"float\"");
    }
}

// Reports the second and later uses of a name in `items`.
template <class T>
void checkUnique(const std::vector<T>& items, std::string_view list, std::string_view what,
                 LoadContext& ctx) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Looks at earlier entries only and stops at the first match, so A, B, A, A reports the
        // third and fourth entries once each.
        for (std::size_t k = 0; k < i; ++k) {
            if (items[k].name == items[i].name) {
                ReadContext::Scope a(ctx, list);
                ReadContext::Scope b(ctx, std::to_string(i));
                ctx.error(std::string(what) + " '" + items[i].name + "' appears twice");
                break;
            }
        }
    }
}

void readController(const Json& j, AnimatorController& c, AssetStore& store, LoadContext& ctx) {
    if (!checkObject(j, {"layers", "parameters"}, ctx)) return;
    // Reported without returning, so the parameters are still checked; readList() passes over the
    // absent key quietly.
    if (!j.contains("layers")) ctx.error("missing key 'layers'");
    readList(j, "layers", c.layers, ctx, [&](const Json& l, AnimatorController::Layer& layer) {
        // Leaves just this layer; the remaining layers are still read.
        if (!checkObject(l, {"name", "default", "states"}, ctx)) return;
        if (const Json* name = required(l, "name", ctx)) {
            ReadContext::Scope scope(ctx, "name");
            FieldCodec<std::string>::read(*name, layer.name, ctx);
        }
        readOptional(l, "default", layer.defaultState, ctx);
        readList(l, "states", layer.states, ctx,
                 [&](const Json& s, AnimatorController::State& state) {
                     readState(s, layer.name, state, store, ctx);
                 });
        // Runs inside the layer's scope, so a repeated state is placed under that layer, as in
        // /layers/0/states/2.
        checkUnique(layer.states, "states", "state", ctx);
        // Has to follow the reading of the states it searches. An empty default is accepted and
        // stands for the first state.
        if (!layer.defaultState.empty() &&
            std::none_of(layer.states.begin(), layer.states.end(),
                         [&](const auto& s) { return s.name == layer.defaultState; })) {
            ReadContext::Scope scope(ctx, "default");
            ctx.error("no state '" + layer.defaultState + "' in layer '" + layer.name + "'");
        }
    });
    checkUnique(c.layers, "layers", "layer", ctx);
    readList(
        j, "parameters", c.parameters, ctx,
        [&](const Json& p, AnimatorController::Parameter& param) { readParameter(p, param, ctx); });
    checkUnique(c.parameters, "parameters", "parameter", ctx);
}

// Parses the file of `id`; null with `ctx` holding the error when it cannot.
std::optional<Json> readFile(AssetStore& store, const std::string& id, LoadContext& ctx) {
    const auto path = store.resolve(id);
    std::string text, why;
    if (path.empty()) {
        ctx.error("cannot be read (not a path inside the content folder)");
        return std::nullopt;
    }
    if (!readTextFile(path, kMaxFileSize, text, why)) {
        ctx.error(why == "file not found" ? "cannot be read (file not found)" : why);
        return std::nullopt;
    }
    // Judged on the raw text, so nothing is built from a document nested too deeply.
    if (jsonNestsDeeperThan(text, kMaxJsonDepth)) {
        ctx.error(jsonTooDeep());
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Turns the parser's exception into an ordinary error line, so bad JSON is reported like
        // any other mistake.
        ctx.error(e.what());
        return std::nullopt;
    }
}

// Shared by both asset types: reads the file, fills a new T through `read`, and hands it out only
// if no error was gathered. The pointer to void still destroys the object as a T.
template <class T, class Read>
std::shared_ptr<const void> load(AssetStore& store, const std::string& id, std::string& error,
                                 Read read) {
    LoadContext ctx(store, id);
    auto asset = std::make_shared<T>();
    if (auto j = readFile(store, id, ctx)) read(*j, *asset, ctx);
    if (ctx.errors.empty()) return asset;
    // Appends to `error`, one line per mistake, without clearing what the caller had there.
    for (std::size_t i = 0; i < ctx.errors.size(); ++i) error += (i ? "\n" : "") + ctx.errors[i];
    return nullptr;
}

}  // namespace

// A controller that names clips by id loads them through the store while it is being read, so the
// clip loader must be registered by then too.
void registerAnimationLoaders() {
    AssetStore::registerLoader<AnimationClip>(
        [](AssetStore& store, const std::string& id, std::string& error) {
            return load<AnimationClip>(store, id, error,
                                       [&](const Json& j, AnimationClip& clip, LoadContext& ctx) {
                                           // The id serves as the name unless the file gives its
                                           // own, so it has to be set before readClip().
                                           clip.name = id;
                                           readClip(j, clip, ctx);
                                       });
        });
    AssetStore::registerLoader<AnimatorController>(
        [](AssetStore& store, const std::string& id, std::string& error) {
            return load<AnimatorController>(
                store, id, error, [&](const Json& j, AnimatorController& c, LoadContext& ctx) {
                    readController(j, c, store, ctx);
                });
        });
}

}  // namespace engine
