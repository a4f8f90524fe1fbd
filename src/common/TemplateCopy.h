#pragma once

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

// Makes one copy of a template object and its subtree, with every described
// field, at the root of the world's active scene; nullptr when it cannot.
// Pools build on this, so that every pool copies templates the same way.
using TemplateCopier =
    std::function<engine::SceneObject*(engine::World&, engine::SceneObject& templ)>;

engine::SceneObject* CopyTemplate(engine::World& world, engine::SceneObject& templ);

// Replaces how the world's templates are copied (tests that build their
// copies in code); an empty copier restores the engine's deep copy. Other
// worlds keep theirs.
void SetTemplateCopier(engine::World& world, TemplateCopier copier);
