/*
 * Writes the state of the world into one JSON object: clock and settings first, then the objects
 * by path, then the schema of the types met. dumpWorld walks the objects and has dumpComponents
 * write the components of each one. One WriteContext and one set of type names are shared by the
 * whole walk, so the schema can only be written after it.
 */
#include "engine/content/world_dump.h"
#include "engine/core/component_key.h"

#include <map>
#include <set>
#include <string>

#include "engine/content/type_schema.h"
#include "engine/core/describe.h"
#include "engine/core/portable_math.h"
#include "engine/core/world.h"

namespace engine {
namespace {

OrderedJson dumpComponents(const SceneObject& object, WriteContext& writer,
                           std::set<std::string>& types) {
    const auto& registry = TypeRegistry::global();
    OrderedJson out = OrderedJson::object();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        if (c.isDestroying()) continue;
        std::string key = componentKey(c);
        OrderedJson fields = OrderedJson::object();
        fields["enabled"] = c.enabled();
        // A component whose type is not described still gets an entry, holding just "enabled", and
        // adds nothing to the schema.
        if (const TypeInfo* info = registry.of(c)) {
            types.insert(info->name);
            for (const auto& f : info->fields) fields[f.name] = f.write(c, writer);
            for (const auto& d : info->dumped) fields[d.name] = d.write(c);
        }
        out[key] = std::move(fields);
    }
    return out;
}

}  // namespace

OrderedJson dumpWorld(World& world) {
    const auto& registry = TypeRegistry::global();
    OrderedJson out = OrderedJson::object();
    out["frame"] = world.time().frameCount();
    out["time"] = world.time().time();
    out["unscaledTime"] = world.time().unscaledTime();
    out["scene"] = world.activeScene().name();
    out["timeScale"] = static_cast<double>(world.time().timeScale());
    OrderedJson settings = OrderedJson::object();
    for (const auto& [key, value] : world.settings().values()) settings[key] = value;
    out["settings"] = std::move(settings);
    WriteContext writer;
    std::set<std::string> types;
    OrderedJson objects = OrderedJson::object();
    world.forEachObject([&](const SceneObject& o) {
        if (o.isDestroying()) return;
        OrderedJson entry = OrderedJson::object();
        entry["active"] = o.activeSelf();
        const glm::vec3& p = o.localPosition();
        entry["position"] = {p.x, p.y, p.z};
        // The angles come in radians and are written in degrees: a quarter turn, about 1.5708,
        // becomes 90.
        const glm::vec3 r = glm::degrees(portable::eulerAngles(o.localRotation()));
        entry["rotation"] = {r.x, r.y, r.z};
        const glm::vec3& s = o.localScale();
        entry["scale"] = {s.x, s.y, s.z};
        entry["components"] = dumpComponents(o, writer, types);
        objects[o.path()] = std::move(entry);
    });
    out["objects"] = std::move(objects);
    OrderedJson schema = OrderedJson::object();
    // The names were taken from this same registry during the walk, which is why the lookup is
    // dereferenced without a check. The set is sorted, so types appear by name and not in the
    // order met: "AudioSource" comes before "BossBehaviour".
    for (const std::string& name : types) schema[name] = typeSchema(*registry.find(name));
    out["schema"] = std::move(schema);
    return out;
}

}  // namespace engine
