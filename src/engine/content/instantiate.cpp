/*
 * Makes new objects in a running world, either from a template or as a copy of a live object. A
 * live copy takes two passes: copyStructure creates all objects and components, then each
 * described field is written to JSON from the original and read back into the copy. With every
 * object already there, a reference can point to one that comes later in the tree. On both routes
 * the root gets its final active state after the building is done.
 */
#include "engine/content/instantiate.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Uses the scene loader's own environment when the world has one; otherwise only the asset store
// is filled in.
BuildEnv envOf(World& world) {
    if (auto* loader = world.findSystem<SceneLoader>()) return loader->buildEnv();
    BuildEnv env;
    env.assets = &world.system<AssetStore>();
    return env;
}

// Names objects of a copy by position in two tables instead of by path, so
// repeated names and objects of other scenes are found exactly.
constexpr char kInside[] = "\x01in:";
// A hex escape takes in every hex digit that follows it. These two end after 01 because neither
// "i" nor "o" is one; a prefix starting with a letter from a to f would be swallowed.
constexpr char kOutside[] = "\x01out:";

class CopyWriter : public WriteContext {
public:
    CopyWriter(const std::unordered_map<const SceneObject*, std::size_t>& inside,
               std::vector<SceneObject*>& outside)
        : inside_(inside), outside_(outside) {}
    // The third object of the copied tree becomes the inside prefix plus 2. An object outside the
    // tree is added to the outside table and named by its place there, so one that is met twice
    // simply gets two entries.
    Json objectRef(const SceneObject& object) override {
        if (auto it = inside_.find(&object); it != inside_.end())
            return kInside + std::to_string(it->second);
        outside_.push_back(const_cast<SceneObject*>(&object));
        return kOutside + std::to_string(outside_.size() - 1);
    }

private:
    // Both tables are borrowed, so they must outlive the writer. The outside table is the one
    // CopyReader looks into.
    const std::unordered_map<const SceneObject*, std::size_t>& inside_;
    std::vector<SceneObject*>& outside_;
};

class CopyReader : public ReadContext {
public:
    CopyReader(World& world, const std::vector<SceneObject*>& copies,
               const std::vector<SceneObject*>& outside)
        : world_(world), copies_(copies), outside_(outside) {}
    // Inside names lead to the copy at that position, outside names to the very object the
    // original refers to. Text with neither prefix finds nothing.
    SceneObject* findObject(std::string_view path) override {
        auto index = [&](std::string_view prefix) -> std::size_t {
            return std::stoul(std::string(path.substr(prefix.size())));
        };
        if (path.starts_with(kInside)) return copies_.at(index(kInside));
        if (path.starts_with(kOutside)) return outside_.at(index(kOutside));
        return nullptr;
    }
    AssetStore* assets() override { return &world_.system<AssetStore>(); }
    void error(std::string_view message) override {
        Log::error("copy of " + where + pointer + ": " + std::string(message));
    }
    std::string where;

private:
    World& world_;
    const std::vector<SceneObject*>& copies_;
    const std::vector<SceneObject*>& outside_;
};

// originals and copies run in parallel, each parent before its children, so copies.front() is the
// root. index gives an original's position in both lists, and components pairs each copied
// component with its source.
struct CopyPlan {
    std::vector<const SceneObject*> originals;
    std::vector<SceneObject*> copies;
    std::unordered_map<const SceneObject*, std::size_t> index;
    std::vector<std::pair<const Component*, Component*>> components;
};

void copyStructure(const SceneObject& original, Scene& scene, SceneObject* parent, CopyPlan& plan) {
    SceneObject& copy = scene.createObject(original.name(), parent);
    // Only the first call finds the list empty, so this must be read before the copy is added
    // below.
    const bool root = plan.copies.empty();
    // The root stays inactive until every field is set.
    copy.setActive(root ? false : original.activeSelf());
    copy.setLayer(original.layer());
    copy.setLocalPosition(original.localPosition());
    copy.setLocalRotation(original.localRotation());
    copy.setLocalScale(original.localScale());
    // Taken before the push, so the number equals the position the object is about to get.
    plan.index[&original] = plan.originals.size();
    plan.originals.push_back(&original);
    plan.copies.push_back(&copy);
    const auto& registry = TypeRegistry::global();
    for (std::size_t i = 0; i < original.componentCount(); ++i) {
        const Component& c = original.component(i);
        if (c.isDestroying()) continue;
        const TypeInfo* info = registry.of(c);
        if (!info || !info->create) {
            Log::error("cannot copy " + c.describePath() + ": its type is not described");
            continue;
        }
        // Only the enabled flag is set here; the fields wait until the whole tree exists.
        Component& made = copy.addComponent(info->create());
        made.setEnabled(c.enabled());
        plan.components.emplace_back(&c, &made);
    }
    for (std::size_t i = 0; i < original.childCount(); ++i)
        if (!original.child(i)->isDestroying())
            copyStructure(*original.child(i), scene, &copy, plan);
}

}  // namespace

SceneObject* instantiate(World& world, const Asset<Template>& tmpl, SceneObject* parent) {
    if (!tmpl) {
        Log::error("cannot instantiate an empty template reference");
        return nullptr;
    }
    Scene& scene = parent ? parent->scene() : world.activeScene();
    BuildResult result;
    bool rootActive = true;
    SceneObject* root = buildTemplateCopy(*tmpl, scene, parent, envOf(world), result, rootActive);
    // Comes before the error check, because a failed build may have left objects in the scene too.
    world.markOrderDirty();
    if (!result.ok()) {
        for (const auto& e : result.errors) Log::error(e);
        Log::error("template '" + tmpl.id() + "' was not instantiated");
        // A partly built tree is removed, so the caller gets either a complete copy or null.
        if (root) world.destroy(*root);
        return nullptr;
    }
    if (!root) return nullptr;
    // Pools make many copies of one template: its gaps are told once.
    static std::set<std::string> reported;
    static std::mutex reportedMutex;  // worlds on other threads copy templates too
    std::lock_guard lock(reportedMutex);
    // The key joins the text before the first ": " with the text from the last '#' on. "hall: copy
    // 3#lamp" and "hall: copy 4#lamp" both give "hall#lamp", so only the first is logged.
    for (const auto& m : result.missing)
        if (reported.insert(m.substr(0, m.find(": ")) + m.substr(m.rfind('#'))).second)
            Log::error(m);
    root->setActive(rootActive);
    // Only a root without a parent is made persistent here; other entries are passed over.
    for (auto& ref : result.persistent)
        if (ref.get() == root && !root->parent()) world.makePersistent(*root);
    return root;
}

SceneObject* instantiate(World& world, std::string_view templateId, SceneObject* parent) {
    // Done on each call, so callers need not register the template loader themselves.
    registerTemplateLoader();
    std::string error;
    auto tmpl = world.system<AssetStore>().load<Template>(templateId, error);
    if (!tmpl) {
        Log::error("cannot instantiate '" + std::string(templateId) + "': " + error);
        return nullptr;
    }
    return instantiate(world, tmpl, parent);
}

SceneObject* instantiate(World& world, SceneObject& original, SceneObject* parent) {
    // A copy placed inside the original's own tree would become one of the children that
    // copyStructure is still walking.
    if (parent && (parent == &original || parent->isDescendantOf(original))) {
        Log::error("cannot copy " + original.path() + " under itself");
        return nullptr;
    }
    // Without a parent the copy goes to the active scene, which need not be the original's scene.
    Scene& scene = parent ? parent->scene() : world.activeScene();
    CopyPlan plan;
    copyStructure(original, scene, parent, plan);
    world.markOrderDirty();

    std::vector<SceneObject*> outside;
    CopyWriter writer(plan.index, outside);
    CopyReader reader(world, plan.copies, outside);
    const auto& registry = TypeRegistry::global();
    for (auto& [from, to] : plan.components) {
        // Not null here: copyStructure records a pair only when the component's type is described.
        const TypeInfo* info = registry.of(*from);
        reader.where = from->describePath();
        for (const auto& field : info->fields) {
            // Outside names are valid only between one field's write and its read, so numbering
            // starts at 0 again for each field.
            outside.clear();
            // The value comes from the original, and the names turn it into the copy's: a
            // reference to the tree's second object is written as inside 1 and read back as
            // copies[1].
            Json value = field.write(*from, writer);
            ReadContext::Scope scope(reader, field.name);
            field.read(*to, value, reader);
        }
    }
    SceneObject* root = plan.copies.front();
    // Switched on last, and only if the original itself was, so the copy does not become active
    // with half its fields set.
    root->setActive(original.activeSelf());
    return root;
}

}  // namespace engine
