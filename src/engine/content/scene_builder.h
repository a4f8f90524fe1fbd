#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/json_file.h"
#include "engine/content/template.h"
#include "engine/core/describe.h"
#include "engine/core/scene.h"

namespace engine {

// What building objects from content needs besides the JSON.
struct BuildEnv {
    AssetStore* assets = nullptr;
    const TypeRegistry* types = &TypeRegistry::global();
    // Collision layer names; "layer" takes a name from here or an index.
    const std::vector<std::string>* layers = nullptr;
};

// The result of building: errors as "file: /pointer: message", and the root
// objects marked "persistent".
struct BuildResult {
    std::vector<std::string> errors;
    // Required fields left unset ("file: Boss/Head#BossBehaviour: required
    // field 'head' is not set"); the content is built and runs without them.
    std::vector<std::string> missing;
    std::vector<Ref<SceneObject>> persistent;
    bool ok() const { return errors.empty(); }
};

// Builds a scene from a scene document {"objects": [object, ...]}. An
// object node:
//   {"name": "Boss", "active": true, "layer": "Boss", "position": [x, y(, z)],
//    "rotation": degrees about z | [x, y, z] Euler degrees, "scale": s | [x, y(, z)],
//    "persistent": false,
//    "components": {"BossBehaviour": {"enabled": true, "health": 100},
//                   "AudioSource": {...}, "AudioSource[1]": {...}},
//    "children": [object, ...]}
// or an include of a template, whose keys other than "template" override
// the copy's root (components are merged into those of the same type and
// occurrence, or added; children are appended):
//   {"template": "templates/managers.json", "persistent": true, ...}
// The scene is not live; objects get no hooks until the world takes it.
// On any error the scene is still returned but must not be started.
std::unique_ptr<Scene> buildScene(const OrderedJson& doc, const std::string& file, std::string name,
                                  int buildIndex, const BuildEnv& env, BuildResult& result);

// Builds one copy of a template under `parent` (nullptr: a root of `scene`).
// The copy's root starts inactive and keeps its file's active flag in
// `rootActive`, so that no hook runs before every field is read; the caller
// activates it. Returns the root, or nullptr when nothing could be built.
SceneObject* buildTemplateCopy(const Template& tmpl, Scene& scene, SceneObject* parent,
                               const BuildEnv& env, BuildResult& result, bool& rootActive);

}  // namespace engine
