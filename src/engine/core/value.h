#pragma once

#include <string>
#include <variant>

#include "engine/core/ref.h"

namespace engine {

class Component;
class SceneObject;

// The kinds of argument an operation takes.
enum class ArgKind { Bool, Int, Float, Text, Object, Component };

// An argument of a call, already resolved.
using Value =
    std::variant<std::monostate, bool, int, double, std::string, Ref<SceneObject>, Ref<Component>>;

}  // namespace engine
