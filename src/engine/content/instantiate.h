#pragma once

#include <string_view>

#include "engine/content/template.h"
#include "engine/core/asset.h"
#include "engine/core/scene_object.h"

namespace engine {

class World;

// Run-time copies (object pools, spawners). The copy goes under `parent`
// (nullptr: a root of the active scene), after its last child, with its
// local transform as written; its components get onCreate and onEnable only
// once every field is set. References inside the copied tree point into the
// copy; references outside it are kept.
//
// A copy of a template; nullptr (errors logged) when the template is empty,
// cannot be loaded or does not fit the described types.
SceneObject* instantiate(World& world, const Asset<Template>& tmpl, SceneObject* parent);
// The same by asset id ("templates/punch.json").
SceneObject* instantiate(World& world, std::string_view templateId, SceneObject* parent);
// A deep copy of a live object and its subtree, with every described field
// (runtime state included) and enabled flag. Components of undescribed types
// are left out with a logged error.
SceneObject* instantiate(World& world, SceneObject& original, SceneObject* parent);

}  // namespace engine
