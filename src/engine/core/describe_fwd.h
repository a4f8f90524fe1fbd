#pragma once

// What a component, record or enumeration header needs to declare itself;
// the description machinery (describe.h, with the JSON library) is included
// only by the sources that hold describe() bodies and by content code.
//
//   // Health.h
//   #include "engine/core/component.h"
//   #include "engine/core/describe_fwd.h"
//   class Health : public engine::Component {
//       BB_COMPONENT(Health)
//   public:
//       float health = 100;
//   };
//   // Health.cpp
//   #include "engine/core/describe_fwd.h"
//   void Health::describe(engine::TypeBuilder<Health>& t) { t.field("health", &Health::health); }

#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/check.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class ReadContext;
class WriteContext;
class TypeRegistry;
template <class C>
class TypeBuilder;
template <class R>
class RecordBuilder;

// Specialised by every supported field type (describe.h and next to the type).
template <class T, class Enable = void>
struct FieldCodec;

// Specialise with BB_ENUM_NAMES: names[i] is the name of value i.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

// The value numbered `i` of an enumeration; false when there is none.
template <NamedEnum E>
bool enumFromIndex(long long i, E& out) {
    if (i < 0 || i >= static_cast<long long>(std::size(EnumNames<E>::names))) return false;
    out = static_cast<E>(i);
    return true;
}

// The name of an enumeration value. Content and calls cannot set an
// out-of-range value, so one is a programmer's error (empty in release).
template <NamedEnum E>
std::string_view enumName(E value) {
    auto i = static_cast<std::size_t>(value);
    const auto& names = EnumNames<E>::names;
    if (!BB_ASSERT(i < std::size(names))) return {};
    return names[i];
}

// A component type that declares its own name with BB_COMPONENT (not one
// inherited from a base): only such types can be added to objects or
// registered, so every component has a stable name of its own.
template <class T>
concept NamedComponent = std::is_base_of_v<Component, T> && requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
    typename T::NamedSelf;
} && std::is_same_v<typename T::NamedSelf, T>;

}  // namespace engine

// In a component's class body: its scene-file type name and describe().
#define BB_COMPONENT(Type)                                                                 \
public:                                                                                    \
    using NamedSelf = Type;                                                                \
    static constexpr std::string_view kTypeName = #Type;                                   \
    std::string_view typeName() const override {                                           \
        return kTypeName;                                                                  \
    }                                                                                      \
    static void describe(::engine::TypeBuilder<Type>& type);                               \
    ::engine::FrameHooks frameHooks() const override {                                     \
        return ::engine::frameHooksOf<decltype(&Type::onStart), decltype(&Type::onUpdate), \
                                      decltype(&Type::onFixedUpdate)>();                   \
    }                                                                                      \
                                                                                           \
private:

// At global scope: the names of an enumeration's values 0, 1, 2 ...
#define BB_ENUM_NAMES(Enum, ...)                                   \
    template <>                                                    \
    struct engine::EnumNames<Enum> {                               \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
    }
