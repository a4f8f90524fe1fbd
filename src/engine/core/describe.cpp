/*
 * Turns JSON from content into typed field values and operation arguments, and looks up the type
 * descriptions that say which fields and operations exist. A codec checks the JSON first and
 * writes its target once the value is good, so a refused value leaves the field as it was and the
 * reason goes to the ReadContext. References pass through splitReference and the context's object
 * lookup. Call arguments take a second route: valueFromJson makes a Value, and ArgTraits later
 * converts it to the parameter type, reporting a mismatch through a shared ok flag instead of a
 * context.
 */
#include "engine/core/describe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

// Splits at the last '#': "Boss/Head#AudioSource[1]" gives ("Boss/Head", "AudioSource[1]").
// Without a '#', or with nothing after it, the type part is empty, which resolveComponentRef takes
// as "first fitting component". Both results are views into ref, so its text must outlive them.
std::pair<std::string_view, std::string_view> splitReference(std::string_view ref) {
    auto hash = ref.rfind('#');
    if (hash == std::string_view::npos) return {ref, {}};
    return {ref.substr(0, hash), ref.substr(hash + 1)};
}

void FieldCodec<int>::read(const Json& j, int& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
        // Read wide before narrowing, so that 3000000000 is reported as out of range and does not
        // wrap into some other int.
        auto n = j.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            ctx.error("whole number out of range");
        else
            v = static_cast<int>(n);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::abs(j.get<double>()) < 2e9) {
        // A float with no fraction counts as whole: 3.0 reads as 3, while 2.5 is refused. The 2e9
        // bound lies inside int's range, so this cast cannot overflow.
        v = static_cast<int>(j.get<double>());
    } else {
        ctx.error("expected a whole number");
    }
}

bool readContentNumber(const Json& j, double& v, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return false;
    }
    const double d = j.get<double>();
    // Written as a negated <= because comparisons with NaN are false: NaN fails the test and is
    // refused along with infinities and numbers that are too large.
    if (!(std::abs(d) <= kMaxContentNumber)) {
        ctx.error("number out of range (content numbers are at most 1e9 either way)");
        return false;
    }
    v = d;
    return true;
}

std::string rangeMessage(double lo, double hi) {
    char text[96];
    std::snprintf(text, sizeof text, "expected a number from %.10g to %.10g (the limit)", lo, hi);
    return text;
}

std::string withUnit(std::string_view message, std::string_view unit) {
    if (unit.empty()) return std::string(message);
    return std::string(message) + " (in " + std::string(unit) + ")";
}

// Starts from the inner context's pointer, so segments pushed by nested reads extend the full
// path. The unit is held as a view and the inner context by reference; both must outlive this
// object.
UnitReadContext::UnitReadContext(ReadContext& inner, std::string_view unit)
    : inner_(inner), unit_(unit) {
    pointer = inner.pointer;
}

void UnitReadContext::error(std::string_view message) {
    // The error is at this context's pointer (a nested read may have moved it).
    const std::string outer = inner_.pointer;
    // The inner context reports at its own pointer, so it is lent this one for the call and then
    // gets its own back, which the Scopes open on it rely on when they shrink it.
    inner_.pointer = pointer;
    inner_.error(withUnit(message, unit_));
    inner_.pointer = outer;
}

namespace {

// Reads exactly n numbers, where n is at most 4, the size of the buffer. All are checked before
// the first is stored, so on false the caller's array is untouched and must not be used.
bool readFloats(const Json& j, float* out, std::size_t n, ReadContext& ctx) {
    if (!j.is_array() || j.size() != n) {
        ctx.error("expected a list of " + std::to_string(n) + " numbers");
        return false;
    }
    double d[4] = {};
    for (std::size_t i = 0; i < n; ++i) {
        ReadContext::Scope scope(ctx, std::to_string(i));
        if (!readContentNumber(j[i], d[i], ctx)) return false;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(d[i]);
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void FieldCodec<glm::vec2>::read(const Json& j, glm::vec2& v, ReadContext& ctx) {
    float f[2];
    if (readFloats(j, f, 2, ctx)) v = {f[0], f[1]};
}

void FieldCodec<glm::vec3>::read(const Json& j, glm::vec3& v, ReadContext& ctx) {
    // Two numbers are accepted for a 3D value, with z set to 0: [3, 4] reads as (3, 4, 0).
    if (j.is_array() && j.size() == 2) {
        float f[2];
        if (readFloats(j, f, 2, ctx)) v = {f[0], f[1], 0.0f};
        return;
    }
    float f[3];
    if (readFloats(j, f, 3, ctx)) v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::read(const Json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each pass takes two digits after the '#': three passes for 7 characters, four for 9.
            // "#ff8000" gives 1, 128/255 (about 0.502) and 0, and alpha keeps its initial 1.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float f[3];
        if (readFloats(j, f, 3, ctx)) v = {f[0], f[1], f[2], 1.0f};
        return;
    }
    float f[4];
    if (readFloats(j, f, 4, ctx)) v = {f[0], f[1], f[2], f[3]};
}

// Null clears the reference, while a path that finds nothing is an error and keeps the old one. A
// "#Type" suffix is split off and ignored here.
void FieldCodec<Ref<SceneObject>>::read(const Json& j, Ref<SceneObject>& v, ReadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.error("expected an object path or null");
        return;
    }
    auto [path, type] = splitReference(j.get_ref<const std::string&>());
    SceneObject* o = ctx.findObject(path);
    if (!o)
        ctx.error("no object at '" + std::string(path) + "'");
    else
        v = Ref<SceneObject>(o);
}

std::string unknownEnumValue(std::string_view value, std::span<const std::string_view> names) {
    std::string out = "unknown value '" + std::string(value) + "' (one of";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : " ") + std::string(names[i]);
    return out + ")";
}

Component* resolveComponentRef(const Json& j, ReadContext& ctx, std::string_view,
                               const std::function<bool(Component&)>& isT) {
    if (!j.is_string()) {
        ctx.error("expected a reference \"Path#Type\" or null");
        return nullptr;
    }
    auto [path, type] = splitReference(j.get_ref<const std::string&>());
    SceneObject* o = ctx.findObject(path);
    if (!o) {
        ctx.error("no object at '" + std::string(path) + "'");
        return nullptr;
    }
    // A named component must exist and also satisfy isT; there is no falling back to another
    // component of the object.
    if (!type.empty()) {
        Component* c = findComponent(*o, type);
        if (c && isT(*c)) return c;
        ctx.error("object '" + std::string(path) + "' has no component " + std::string(type) +
                  " of the type this field needs");
        return nullptr;
    }
    // With no type named, the first fitting component in the object's order wins, passing over
    // those being destroyed.
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component& c = o->component(i);
        if (!c.isDestroying() && isT(c)) return &c;
    }
    ctx.error("object '" + std::string(path) + "' has no component of the type this field needs");
    return nullptr;
}

// A failed read still returns a value of the asked kind (false, 0, empty text or an unset
// reference), so callers learn of the failure from ctx and not from the result.
Value valueFromJson(const Json& j, ArgKind kind, ReadContext& ctx) {
    switch (kind) {
        case ArgKind::Bool: {
            bool b = false;
            FieldCodec<bool>::read(j, b, ctx);
            return b;
        }
        case ArgKind::Int: {
            int i = 0;
            FieldCodec<int>::read(j, i, ctx);
            return i;
        }
        case ArgKind::Float: {
            double d = 0;
            FieldCodec<double>::read(j, d, ctx);
            return d;
        }
        case ArgKind::Text: {
            std::string s;
            FieldCodec<std::string>::read(j, s, ctx);
            return s;
        }
        case ArgKind::Object: {
            Ref<SceneObject> o;
            FieldCodec<Ref<SceneObject>>::read(j, o, ctx);
            return o;
        }
        case ArgKind::Component: {
            // Null is handled before the call because resolveComponentRef reports it as an error.
            if (j.is_null()) return Ref<Component>();
            Component* c =
                resolveComponentRef(j, ctx, "component", [](Component&) { return true; });
            return Ref<Component>(c);
        }
    }
    return std::monostate{};
}

Json valueToJson(const Value& v, WriteContext& ctx) {
    return std::visit(
        [&](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, Ref<SceneObject>>)
                return x ? ctx.objectRef(*x) : Json(nullptr);
            else if constexpr (std::is_same_v<T, Ref<Component>>)
                return x ? ctx.componentRef(*x) : Json(nullptr);
            else
                return x;
        },
        v);
}

// The from functions clear ok on a mismatch and never set it to true, so one flag can serve a
// whole argument list. A whole number is accepted here: 0 is false, anything else true.
bool ArgTraits<bool>::from(const Value& v, bool& ok) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    ok = false;
    return false;
}

int ArgTraits<int>::from(const Value& v, bool& ok) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    // The fraction is dropped toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (auto* d = std::get_if<double>(&v)) return static_cast<int>(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    ok = false;
    return 0;
}

double ArgTraits<double>::from(const Value& v, bool& ok) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<int>(&v)) return *i;
    ok = false;
    return 0;
}

std::string ArgTraits<std::string>::from(const Value& v, bool& ok) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    ok = false;
    return {};
}

std::string_view ArgTraits<std::string_view>::from(const Value& v, bool& ok) {
    // The view points into the string held by v, so v must stay alive and unchanged while the view
    // is used.
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    ok = false;
    return {};
}

SceneObject* ArgTraits<SceneObject*>::from(const Value& v, bool& ok) {
    if (auto* o = std::get_if<Ref<SceneObject>>(&v)) return o->get();
    // A component stands for the object it sits on. An unset reference or an empty Value gives
    // null and still counts as a fitting argument.
    if (auto* c = std::get_if<Ref<Component>>(&v)) return *c ? &(*c)->object() : nullptr;
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    ok = false;
    return nullptr;
}

Component* componentFromValue(const Value& v, const std::function<bool(Component&)>& isT) {
    if (auto* c = std::get_if<Ref<Component>>(&v)) {
        if (*c && isT(**c)) return c->get();
        // When the referenced component is not of the wanted type, the first fitting one on the
        // same object is taken instead.
        if (*c) {
            SceneObject& o = (*c)->object();
            for (std::size_t i = 0; i < o.componentCount(); ++i)
                if (isT(o.component(i))) return &o.component(i);
        }
        return nullptr;
    }
    if (auto* o = std::get_if<Ref<SceneObject>>(&v)) {
        if (!*o) return nullptr;
        for (std::size_t i = 0; i < (*o)->componentCount(); ++i)
            if (isT((*o)->component(i))) return &(*o)->component(i);
    }
    return nullptr;
}

// TypeBuilder refuses duplicate names, so the first match is the sole one. The pointer goes into
// the fields vector, and adding a field may invalidate it.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

// Types are held through unique_ptr, so a returned pointer stays valid while further types are
// added.
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// Reached from add when the name belongs to a different C++ class; adding the same class again
// just returns its existing entry.
void TypeRegistry::refuseName(std::string_view name) {
    throw std::logic_error("two component types are both named '" + std::string(name) + "'");
}

TypeInfo* TypeRegistry::findMutable(std::string_view name) {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

}  // namespace engine
