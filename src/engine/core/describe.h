#pragma once

// Components, records and enumerations describe themselves once; the one
// description drives scene loading, template copies, scene events, the
// command line's calls and --set, the state dump and content validation.
// Headers declare with describe_fwd.h; the describe() body's source
// includes this file.
//
//   class Health : public engine::Component {
//       BB_COMPONENT(Health)
//   public:
//       float health = 100;
//       void Damage(float amount);
//   };
//   void Health::describe(engine::TypeBuilder<Health>& t) {
//       t.field("health", &Health::health);
//       t.operation("Damage", &Health::Damage);
//   }
//   // in the subsystem's registration function:
//   registry.add<Health>();

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_key.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/value.h"

namespace engine {

class SceneEvent;

// ---- Contexts: how values meet the rest of the content ----

// Given to codecs while reading values: resolves references and assets and
// collects errors with the file and JSON pointer where they occur.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // The object at a path ("Boss/Head") of the scene or template being read.
    virtual SceneObject* findObject(std::string_view path) = 0;
    virtual AssetStore* assets() = 0;
    // Records an error at the current pointer.
    virtual void error(std::string_view message) = 0;

    // The JSON pointer of the value being read ("/objects/0/components/Health/health").
    std::string pointer;

    // Pushes a pointer segment for the scope of a nested read.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view segment) : ctx_(ctx), size_(ctx.pointer.size()) {
            ctx_.pointer += '/';
            ctx_.pointer += segment;
        }
        ~Scope() { ctx_.pointer.resize(size_); }

    private:
        ReadContext& ctx_;
        std::size_t size_;
    };
};

// Given to codecs while writing values (dumps, template copies).
class WriteContext {
public:
    virtual ~WriteContext() = default;
    // How a reference to an object is written; null when it cannot be named.
    virtual Json objectRef(const SceneObject& object) { return object.path(); }
    Json componentRef(const Component& c) {
        Json o = objectRef(c.object());
        if (!o.is_string()) return o;
        return o.get<std::string>() + "#" + componentKey(c);
    }
};

// Splits "Boss/Head#BossBehaviour" into the object path and the type name.
std::pair<std::string_view, std::string_view> splitReference(std::string_view ref);

// ---- Codecs: one per field type ----

// read: Json -> value (errors through ctx, value left as it was);
// write: value -> Json. Specialised below for every supported field type.
template <class T>
concept Codable = requires(const Json& j, T& v, ReadContext& r, WriteContext& w) {
    FieldCodec<T>::read(j, v, r);
    { FieldCodec<T>::write(std::as_const(v), w) } -> std::convertible_to<Json>;
};

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& v, ReadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            ctx.error("expected true or false");
    }
    static Json write(bool v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<int> {
    static void read(const Json& j, int& v, ReadContext& ctx);
    static Json write(int v, WriteContext&) { return v; }
};

// Numbers from content are finite and at most kMaxContentNumber either way:
// a NaN or a 1e308 would spread through the fight (and overflow a float).
inline constexpr double kMaxContentNumber = 1e9;

// Reads a number within kMaxContentNumber; false with the error recorded.
bool readContentNumber(const Json& j, double& v, ReadContext& ctx);

template <>
struct FieldCodec<float> {
    static void read(const Json& j, float& v, ReadContext& ctx) {
        double d = 0;
        if (readContentNumber(j, d, ctx)) v = static_cast<float>(d);
    }
    static Json write(float v, WriteContext&) { return static_cast<double>(v); }
};

template <>
struct FieldCodec<double> {
    static void read(const Json& j, double& v, ReadContext& ctx) { readContentNumber(j, v, ctx); }
    static Json write(double v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& v, ReadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ctx.error("expected a text");
    }
    static Json write(const std::string& v, WriteContext&) { return v; }
};

// "unknown value 'X' (one of Calm, Angry)".
std::string unknownEnumValue(std::string_view value, std::span<const std::string_view> names);

template <NamedEnum E>
struct FieldCodec<E> {
    static void read(const Json& j, E& v, ReadContext& ctx) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            auto s = j.get<std::string>();
            for (std::size_t i = 0; i < std::size(names); ++i) {
                if (names[i] == s) {
                    v = static_cast<E>(i);
                    return;
                }
            }
            ctx.error(unknownEnumValue(s, names));
        } else if (j.is_number_integer()) {
            // Numbers outside the names are refused like unknown names.
            if (!enumFromIndex(j.get<long long>(), v)) ctx.error(unknownEnumValue(j.dump(), names));
        } else {
            ctx.error("expected a name or a whole number");
        }
    }
    static Json write(E v, WriteContext&) {
        auto name = enumName(v);
        if (name.empty()) return static_cast<int>(v);
        return std::string(name);
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static void read(const Json& j, glm::vec2& v, ReadContext& ctx);
    static Json write(const glm::vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<glm::vec3> {
    static void read(const Json& j, glm::vec3& v, ReadContext& ctx);
    static Json write(const glm::vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& v, ReadContext& ctx);
    static Json write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list");
            return;
        }
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            FieldCodec<T>::read(j[i], v[i], ctx);
        }
    }
    static Json write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::write(e, ctx));
        return out;
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void read(const Json& j, std::array<T, N>& v, ReadContext& ctx) {
        if (!j.is_array() || j.size() > N) {
            ctx.error("expected a list of at most " + std::to_string(N) + " values");
            return;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            FieldCodec<T>::read(j[i], v[i], ctx);
        }
    }
    static Json write(const std::array<T, N>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::write(e, ctx));
        return out;
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(const Json& j, Ref<SceneObject>& v, ReadContext& ctx);
    static Json write(const Ref<SceneObject>& v, WriteContext& ctx) {
        return v ? ctx.objectRef(*v) : Json(nullptr);
    }
};

// Finds the component a reference names: "Path#Type" (that type, which must
// also be a T) or "Path" (the first T on the object). Reports errors.
Component* resolveComponentRef(const Json& j, ReadContext& ctx, std::string_view wanted,
                               const std::function<bool(Component&)>& isT);

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        Component* c = resolveComponentRef(
            j, ctx, typeid(T).name(), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
        if (c) v = Ref<T>(dynamic_cast<T*>(c));
    }
    static Json write(const Ref<T>& v, WriteContext& ctx) {
        return v ? ctx.componentRef(*v) : Json(nullptr);
    }
};

template <class T>
struct FieldCodec<Asset<T>> {
    static void read(const Json& j, Asset<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) {
            ctx.error("expected an asset path");
            return;
        }
        AssetStore* store = ctx.assets();
        if (!store) {
            ctx.error("no asset store to load '" + j.get<std::string>() + "'");
            return;
        }
        std::string err;
        auto asset = store->template load<T>(j.get<std::string>(), err);
        if (!asset)
            ctx.error(err);
        else
            v = asset;
    }
    static Json write(const Asset<T>& v, WriteContext&) { return v ? Json(v.id()) : Json(nullptr); }
};

// ---- Field types as content sees them: the field listing and the dump's schema ----

// A field as content writes it: its name, the kind of value, its unit and,
// for a record (or a list of records), the record's own fields.
struct FieldSchema {
    std::string name;
    std::string type;  // "float", "list of float", "reference to Animator", "record" ...
    std::string unit;  // "s", "units/s" ... (empty: none)
    std::vector<FieldSchema> parts;
};

// A kind of value that is not a record: it has no parts.
struct PlainFieldType {
    static std::vector<FieldSchema> parts() { return {}; }
};

// name(): the kind of value content writes for a T; parts(): a record's
// fields. Specialised below for every field type; "value" marks one left out.
template <class T, class Enable = void>
struct FieldType : PlainFieldType {
    static std::string name() { return "value"; }
};

// ---- Records: plain structs described field by field ----

template <class R>
class RecordBuilder;

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::describe(b);
};

template <class R>
struct RecordField {
    FieldSchema schema;
    std::function<void(R&, const Json&, ReadContext&)> read;
    std::function<Json(const R&, WriteContext&)> write;
};

template <class R>
class RecordBuilder {
public:
    template <class F>
    RecordBuilder& field(std::string_view name, F R::*member) {
        static_assert(Codable<F>, "no FieldCodec for this field type");
        fields_.push_back({{std::string(name), FieldType<F>::name(), {}, FieldType<F>::parts()},
                           [member](R& r, const Json& j, ReadContext& ctx) {
                               FieldCodec<F>::read(j, r.*member, ctx);
                           },
                           [member](const R& r, WriteContext& ctx) -> Json {
                               return FieldCodec<F>::write(r.*member, ctx);
                           }});
        return *this;
    }
    // The field just added is measured in `unit`, as TypeBuilder::unit.
    RecordBuilder& unit(std::string_view unit);
    static const std::vector<RecordField<R>>& fields() {
        static const std::vector<RecordField<R>> f = [] {
            RecordBuilder b;
            R::describe(b);
            return std::move(b.fields_);
        }();
        return f;
    }
    static std::vector<FieldSchema> schema() {
        std::vector<FieldSchema> out;
        for (const auto& f : fields()) out.push_back(f.schema);
        return out;
    }

private:
    std::vector<RecordField<R>> fields_;
};

template <DescribedRecord R>
struct FieldCodec<R> {
    static void read(const Json& j, R& v, ReadContext& ctx) {
        if (!j.is_object()) {
            ctx.error("expected an object");
            return;
        }
        const auto& fields = RecordBuilder<R>::fields();
        for (const auto& item : j.items()) {
            const auto& key = item.key();
            ReadContext::Scope scope(ctx, key);
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const auto& f) { return f.schema.name == key; });
            if (it == fields.end())
                ctx.error("unknown field '" + key + "'");
            else
                it->read(v, item.value(), ctx);
        }
    }
    static Json write(const R& v, WriteContext& ctx) {
        Json out = Json::object();
        for (const auto& f : RecordBuilder<R>::fields()) out[f.schema.name] = f.write(v, ctx);
        return out;
    }
};

template <>
struct FieldType<bool> : PlainFieldType {
    static std::string name() { return "bool"; }
};
template <>
struct FieldType<int> : PlainFieldType {
    static std::string name() { return "int"; }
};
template <class T>
struct FieldType<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainFieldType {
    static std::string name() { return "float"; }
};
template <>
struct FieldType<std::string> : PlainFieldType {
    static std::string name() { return "text"; }
};
template <NamedEnum E>
struct FieldType<E> : PlainFieldType {
    static std::string name() {
        std::string out;
        for (std::string_view n : EnumNames<E>::names)
            out += (out.empty() ? "one of " : ", ") + std::string(n);
        return out;
    }
};
template <>
struct FieldType<glm::vec2> : PlainFieldType {
    static std::string name() { return "[x, y]"; }
};
template <>
struct FieldType<glm::vec3> : PlainFieldType {
    static std::string name() { return "[x, y, z]"; }
};
template <>
struct FieldType<Color> : PlainFieldType {
    static std::string name() { return "colour"; }
};
template <class T>
struct FieldType<std::vector<T>> {
    static std::string name() { return "list of " + FieldType<T>::name(); }
    static std::vector<FieldSchema> parts() { return FieldType<T>::parts(); }
};
template <class T, std::size_t N>
struct FieldType<std::array<T, N>> {
    static std::string name() { return "up to " + std::to_string(N) + " " + FieldType<T>::name(); }
    static std::vector<FieldSchema> parts() { return FieldType<T>::parts(); }
};
template <>
struct FieldType<Ref<SceneObject>> : PlainFieldType {
    static std::string name() { return "object path"; }
};
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldType<Ref<T>> : PlainFieldType {
    static std::string name() {
        if constexpr (NamedComponent<T>)
            return "reference to " + std::string(T::kTypeName);
        else
            return "component reference";
    }
};
template <class T>
struct FieldType<Asset<T>> : PlainFieldType {
    static std::string name() { return "asset path"; }
};
template <>
struct FieldType<SceneEvent> : PlainFieldType {
    static std::string name() { return "list of calls"; }
};
template <DescribedRecord R>
struct FieldType<R> {
    static std::string name() { return "record"; }
    static std::vector<FieldSchema> parts() { return RecordBuilder<R>::schema(); }
};

// ---- Operations: what scene events, buttons, clip events and scripted
// calls may invoke ----

// Reads an argument of the given kind (a JSON literal; references as paths).
Value valueFromJson(const Json& j, ArgKind kind, ReadContext& ctx);
Json valueToJson(const Value& v, WriteContext& ctx);

template <class P>
struct ArgTraits;

template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool from(const Value& v, bool& ok);
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int from(const Value& v, bool& ok);
};
template <NamedEnum E>
struct ArgTraits<E> {
    static constexpr ArgKind kind = ArgKind::Int;
    static E from(const Value& v, bool& ok) {
        E e{};
        if (!enumFromIndex(ArgTraits<int>::from(v, ok), e)) ok = false;
        return e;
    }
};
template <>
struct ArgTraits<double> {
    static constexpr ArgKind kind = ArgKind::Float;
    static double from(const Value& v, bool& ok);
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float from(const Value& v, bool& ok) {
        return static_cast<float>(ArgTraits<double>::from(v, ok));
    }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    static std::string from(const Value& v, bool& ok);
};
// A view of the text the caller holds: an operation taking one copies nothing.
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::Text;
    static std::string_view from(const Value& v, bool& ok);
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* from(const Value& v, bool& ok);
};
template <>
struct ArgTraits<Ref<SceneObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<SceneObject> from(const Value& v, bool& ok) {
        return ArgTraits<SceneObject*>::from(v, ok);
    }
};
Component* componentFromValue(const Value& v, const std::function<bool(Component&)>& isT);
template <class T>
requires std::is_base_of_v<Component, T>
struct ArgTraits<T*> {
    static constexpr ArgKind kind = ArgKind::Component;
    static T* from(const Value& v, bool& ok) {
        Component* c =
            componentFromValue(v, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
        if (!c && !std::holds_alternative<std::monostate>(v)) ok = false;
        return dynamic_cast<T*>(c);
    }
};
template <class T>
requires std::is_base_of_v<Component, T>
struct ArgTraits<Ref<T>> {
    static constexpr ArgKind kind = ArgKind::Component;
    static Ref<T> from(const Value& v, bool& ok) { return ArgTraits<T*>::from(v, ok); }
};

struct OperationInfo {
    std::string name;
    std::vector<ArgKind> args;
    // Calls the operation; false with `error` set when the arguments do not fit.
    std::function<bool(Component&, std::span<const Value>, std::string& error)> invoke;
};

// ---- Component types ----

struct FieldInfo {
    std::string name;
    std::string section;  // MOVEMENT, COMBAT ... (may be empty)
    std::string unit;     // "s", "units/s", "degrees" ... (empty: none); content errors say it
    std::string type;     // as content writes it: "float", "list of text" ... (FieldType)
    std::vector<FieldSchema> parts;  // a record's fields
    bool runtime = false;            // state the code keeps; dumped, rarely set in scenes
    // A reference or asset the component cannot do without: scene building
    // and the content check name it when content leaves it unset.
    bool required = false;
    std::string missingEffect;  // what goes without it ("the screen does not shake")
    std::function<bool(const Component&)> isSet;  // for required fields
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&, WriteContext&)> write;
};

// States and parameters a component needs of an animation controller field.
struct AnimatorContract {
    std::string field;
    std::vector<std::string> states;      // full names "Layer.State"
    std::vector<std::string> parameters;  // parameter names
    std::function<Component*(Component&)> controller;
};

// State a component keeps that no field holds (an animator's playing
// states, a sound source's voices): written to dumps, never read.
struct DumpedState {
    std::string name;
    std::function<Json(const Component&)> write;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);  // the C++ class registered under name
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<AnimatorContract> contracts;
    std::vector<DumpedState> dumped;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

// "expected a number from 0 to 1000 (the limit)".
std::string rangeMessage(double lo, double hi);
// A content error about a field with a unit says the unit: "... (in s)".
std::string withUnit(std::string_view message, std::string_view unit);
// Reads through another context, saying a unit in every error.
class UnitReadContext : public ReadContext {
public:
    UnitReadContext(ReadContext& inner, std::string_view unit);
    SceneObject* findObject(std::string_view path) override { return inner_.findObject(path); }
    AssetStore* assets() override { return inner_.assets(); }
    void error(std::string_view message) override;

private:
    ReadContext& inner_;
    std::string_view unit_;
};

template <class R>
RecordBuilder<R>& RecordBuilder<R>::unit(std::string_view unit) {
    RecordField<R>& f = fields_.back();
    f.schema.unit = std::string(unit);
    f.read = [read = std::move(f.read), unit = f.schema.unit](R& r, const Json& j,
                                                              ReadContext& ctx) {
        UnitReadContext inUnit(ctx, unit);
        read(r, j, inUnit);
    };
    return *this;
}

// Clamps into [lo, hi]; false when it had to.
template <class T>
bool clampNumbers(T& v, double lo, double hi) {
    if constexpr (std::is_arithmetic_v<T>) {
        if (static_cast<double>(v) >= lo && static_cast<double>(v) <= hi) return true;
        v = static_cast<double>(v) < lo ? static_cast<T>(lo) : static_cast<T>(hi);
        return false;
    } else {
        bool ok = true;
        for (int i = 0; i < T::length(); ++i) ok = clampNumbers(v[i], lo, hi) && ok;
        return ok;
    }
}

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Fields that follow belong to this section label.
    TypeBuilder& section(std::string_view label) {
        section_ = label;
        return *this;
    }

    template <class F>
    TypeBuilder& field(std::string_view name, F C::*member) {
        return addField(name, member, false);
    }
    // A reference or asset that content must set (see FieldInfo::required);
    // `effect` says what goes without it, for the message. The component
    // still checks it before use: the report comes from scene building.
    template <class F>
    TypeBuilder& required(std::string_view name, F C::*member, std::string_view effect = {}) {
        static_assert(std::is_constructible_v<bool, const F&>,
                      "a required field is a reference or an asset");
        addField(name, member, false);
        FieldInfo& f = info_.fields.back();
        f.required = true;
        f.missingEffect = effect;
        f.isSet = [member](const Component& c) {
            return static_cast<bool>(static_cast<const C&>(c).*member);
        };
        return *this;
    }
    // A field the code keeps as state (playerState, health): dumped, and may be set.
    template <class F>
    TypeBuilder& runtime(std::string_view name, F C::*member) {
        return addField(name, member, true);
    }

    // The field just added holds numbers from `lo` to `hi` (every part of a
    // vector): content outside is an error naming the limit, and the value
    // is kept inside. For counts that make copies and divisors that must not
    // be 0.  t.field("maxTntLeft", &M::maxTntLeft).range(0, 1000);
    TypeBuilder& range(double lo, double hi) {
        FieldInfo& f = info_.fields.back();
        f.read = [read = std::move(f.read), clamp = lastClamp_, lo, hi, unit = f.unit](
                     Component& c, const Json& j, ReadContext& ctx) {
            read(c, j, ctx);
            if (clamp && !clamp(c, lo, hi)) ctx.error(withUnit(rangeMessage(lo, hi), unit));
        };
        return *this;
    }

    // The field just added is measured in `unit` ("s", "units/s",
    // "degrees"): its content errors say so.  t.field("speed", &M::speed).unit("units/s");
    TypeBuilder& unit(std::string_view unit) {
        FieldInfo& f = info_.fields.back();
        f.unit = std::string(unit);
        f.read = [read = std::move(f.read), unit = f.unit](Component& c, const Json& j,
                                                           ReadContext& ctx) {
            UnitReadContext inUnit(ctx, unit);
            read(c, j, inUnit);
        };
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& operation(std::string_view name, R (C::*fn)(A...)) {
        if (info_.operation(name)) refuseDuplicate("operations", name);
        OperationInfo op;
        op.name = std::string(name);
        op.args = {ArgTraits<std::remove_cvref_t<A>>::kind...};
        op.invoke = [fn, n = op.name](Component& target, std::span<const Value> args,
                                      std::string& error) {
            return call(fn, static_cast<C&>(target), args, error, n,
                        std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // A dump-only key: fn(const C&) -> Json.
    template <class F>
    TypeBuilder& dumped(std::string_view name, F fn) {
        info_.dumped.push_back({std::string(name), [fn](const Component& c) -> Json {
                                    return fn(static_cast<const C&>(c));
                                }});
        return *this;
    }

    // The controller in the field `fieldName` must hold these states
    // ("Layer.State") and parameters.
    template <class A>
    TypeBuilder& animatorContract(std::string_view fieldName, Ref<A> C::*member,
                                  std::vector<std::string> states,
                                  std::vector<std::string> parameters = {}) {
        info_.contracts.push_back(
            {std::string(fieldName), std::move(states), std::move(parameters),
             [member](Component& c) -> Component* { return (static_cast<C&>(c).*member).get(); }});
        return *this;
    }

private:
    template <class F>
    TypeBuilder& addField(std::string_view name, F C::*member, bool runtime) {
        static_assert(Codable<F>, "no FieldCodec for this field type");
        if (info_.field(name)) refuseDuplicate("fields", name);
        FieldInfo f;
        f.name = std::string(name);
        f.section = section_;
        f.type = FieldType<F>::name();
        f.parts = FieldType<F>::parts();
        f.runtime = runtime;
        f.read = [member](Component& c, const Json& j, ReadContext& ctx) {
            FieldCodec<F>::read(j, static_cast<C&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, WriteContext& ctx) -> Json {
            return FieldCodec<F>::write(static_cast<const C&>(c).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        lastClamp_ = nullptr;
        if constexpr (std::is_arithmetic_v<F> || std::is_same_v<F, glm::vec2> ||
                      std::is_same_v<F, glm::vec3>)
            lastClamp_ = [member](Component& c, double lo, double hi) {
                return clampNumbers(static_cast<C&>(c).*member, lo, hi);
            };
        return *this;
    }

    [[noreturn]] void refuseDuplicate(std::string_view what, std::string_view name) const {
        throw std::logic_error("type '" + info_.name + "' has two " + std::string(what) +
                               " named '" + std::string(name) + "'");
    }

    std::function<bool(Component&, double lo, double hi)> lastClamp_;

    template <class R, class... A, std::size_t... I>
    static bool call(R (C::*fn)(A...), C& target, std::span<const Value> args, std::string& error,
                     const std::string& name, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) {
            error = "operation '" + name + "' takes " + std::to_string(sizeof...(A)) +
                    " argument(s), got " + std::to_string(args.size());
            return false;
        }
        bool ok = true;
        std::tuple<std::remove_cvref_t<A>...> converted{
            ArgTraits<std::remove_cvref_t<A>>::from(args[I], ok)...};
        if (!ok) {
            error = "wrong argument type for operation '" + name + "'";
            return false;
        }
        (target.*fn)(std::get<I>(converted)...);
        return true;
    }

    TypeInfo& info_;
    std::string section_;
};

// All described component types.
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <NamedComponent C>
    TypeInfo& add() {
        if (auto* existing = findMutable(C::kTypeName)) {
            if (existing->type == typeid(C)) return *existing;
            refuseName(C::kTypeName);
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = std::string(C::kTypeName);
        info->type = typeid(C);
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info->create = [] { return std::unique_ptr<Component>(new C()); };
        TypeBuilder<C> builder(*info);
        C::describe(builder);
        types_.push_back(std::move(info));
        return *types_.back();
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* of(const Component& c) const { return find(c.typeName()); }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo* findMutable(std::string_view name);
    // A second class under a registered name: refused, naming it.
    [[noreturn]] static void refuseName(std::string_view name);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

}  // namespace engine
