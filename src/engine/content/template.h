#pragma once

#include <string>

#include "engine/content/json_file.h"
#include "engine/core/asset.h"

namespace engine {

// An object tree in its own file under templates/ ("templates/punch.json"):
// one object node, written as in a scene. Scenes include templates and pools
// copy them at run time; references inside a template name its own objects,
// starting with the template root's name ("Punch/Fist").
struct Template {
    std::string id;
    OrderedJson root;
};

// Lets AssetStore load Asset<Template> (idempotent; content loading calls it).
void registerTemplateLoader();

}  // namespace engine
