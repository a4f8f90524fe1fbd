#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/describe.h"

namespace engine {

class World;

// An object of the world by path: the active scene first, then the objects
// kept across scenes.
SceneObject* findWorldObject(World& world, std::string_view path);

// "Boss/Head#BossBehaviour.Damage": a described field or operation of one
// component, as the command line names them.
struct MemberAddress {
    std::string path;
    std::string type;
    std::string member;

    // False with `error` set when the text is not PATH#TYPE.MEMBER.
    bool parse(std::string_view text, std::string& error);
    // The first component of `type` on the object at `path`.
    Component* find(World& world, std::string& error) const;
};

// Sets a described field from a JSON value, as a scene file would.
bool setField(World& world, std::string_view address, const Json& value, std::string& error);
// Calls a described operation with JSON literal arguments (references as
// paths), as a scene event would.
bool callOperation(World& world, std::string_view address, std::span<const Json> arguments,
                   std::string& error);

}  // namespace engine
