/*
 * Turns scene and template JSON into objects and components in two passes. Builder first walks the
 * nodes, creating objects, setting transforms and adding components, while it queues the field
 * values of each component. Once every object exists, readPendingFields reads the queue and then
 * reports required fields left unset. A BuildContext gives the field readers their asset store,
 * error list and object lookup, the last through the FileScope of the file the value was written
 * in. Errors collect in the BuildResult and do not stop the build, so callers must look at it
 * before using the tree.
 */
#include "engine/content/scene_builder.h"

#include <algorithm>

#include "engine/core/component_key.h"
#include "engine/core/math.h"

namespace engine {
namespace {

// Where references of a piece of content are resolved: a scene file names
// objects from the scene's roots, a template from its own root.
struct FileScope {
    std::string file;
    // A scene file's scope has scene set, a template's has root. When root is set it decides the
    // lookup and scene is not consulted.
    Scene* scene = nullptr;
    SceneObject* root = nullptr;
    std::string alias;  // the template root's name as its file writes it
};

// Declared ahead because BuildContext holds a Builder reference, while its methods that use it are
// defined after Builder.
class Builder;

// Made for the moment and holds only references, so the builder and the scope must outlive it.
// pointer starts at the node's place in the file and grows and shrinks with each Scope.
class BuildContext : public ReadContext {
public:
    BuildContext(Builder& builder, const FileScope& scope, std::string at)
        : builder_(builder), scope_(scope) {
        pointer = std::move(at);
    }
    SceneObject* findObject(std::string_view path) override;
    AssetStore* assets() override;
    void error(std::string_view message) override;

private:
    Builder& builder_;
    const FileScope& scope_;
};

class Builder {
public:
    Builder(const BuildEnv& env, BuildResult& result) : env_(env), result_(result) {}

    FileScope& newScope(std::string file) {
        // Scopes are held by pointer so that the references given out stay valid when the vector
        // grows; queued fields use them until the end.
        scopes_.push_back(std::make_unique<FileScope>());
        scopes_.back()->file = std::move(file);
        return *scopes_.back();
    }

    // Builds one node and, through applyNode, everything below it. Returns null with an error
    // recorded when the node cannot be built, and its siblings are still built.
    SceneObject* buildNode(const OrderedJson& j, Scene& scene, SceneObject* parent,
                           const FileScope& scope, const std::string& at) {
        BuildContext ctx(*this, scope, at);
        if (!j.is_object()) {
            ctx.error("expected an object node {\"name\": ...}");
            return nullptr;
        }
        // With "template" the object comes from that template, and the node's other keys are then
        // applied on top of it.
        const bool include = j.contains("template");
        SceneObject* object = nullptr;
        if (include) {
            object = includeTemplate(j["template"], scene, parent, scope, at);
        } else {
            auto name = j.find("name");
            if (name == j.end() || !name->is_string()) {
                ctx.error("every object needs a \"name\" text");
                return nullptr;
            }
            object = &scene.createObject(name->get<std::string>(), parent);
            // Only the first object created is deferred. If a template's root itself includes
            // another template, that is the innermost root, which is the same object. It goes
            // inactive before any component is added, so nothing under it starts with unread
            // fields.
            if (deferRoot_ && !deferredRoot_) {
                deferredRoot_ = object;
                object->setActive(false);
            }
        }
        if (object) applyNode(j, *object, scene, scope, at, include);
        return object;
    }

    // The scope's root is set only when the tree is complete. That is early enough, because object
    // references are read later, in readPendingFields.
    SceneObject* buildTemplateRoot(const Template& tmpl, Scene& scene, SceneObject* parent) {
        FileScope& scope = newScope(tmpl.id);
        // An including node may rename the root, but paths inside the template still begin with
        // the name in its own file, so that name is kept apart.
        if (auto name = tmpl.root.find("name"); name != tmpl.root.end() && name->is_string())
            scope.alias = name->get<std::string>();
        includeStack_.push_back(tmpl.id);
        scope.root = buildNode(tmpl.root, scene, parent, scope, "");
        includeStack_.pop_back();
        return scope.root;
    }

    // Field values are read once every object exists, so that references
    // may point forward in the file.
    void readPendingFields() {
        // The queue is in build order. A template's own values come before those of the node that
        // includes it, so the including node wins: a field set to 1 in the template and 2 in the
        // node ends as 2.
        for (const auto& p : pending_) {
            BuildContext ctx(*this, *p.scope, p.pointer);
            for (const auto& [key, value] : p.fields->items()) {
                // The flag was already applied in readComponents and is not a described field.
                if (key == "enabled") continue;
                ReadContext::Scope keyScope(ctx, key);
                const FieldInfo* field = p.type->field(key);
                if (!field) {
                    ctx.error("unknown field '" + key + "' of " + p.type->name);
                    continue;
                }
                // Field readers take Json, so the ordered value is converted first.
                field->read(*p.component, Json(value), ctx);
            }
        }
        // Runs after the whole queue, so a field left open in a template and filled by the
        // including node is not reported.
        reportMissing();
    }

    // Every required field of the components built, once each.
    void reportMissing() {
        std::vector<const Component*> seen;
        for (const auto& p : pending_) {
            // A component that an including node changes is queued twice. The first entry counts,
            // so the message names the file that created the component.
            if (std::find(seen.begin(), seen.end(), p.component) != seen.end()) continue;
            seen.push_back(p.component);
            for (const auto& f : p.type->fields)
                if (f.required && !f.isSet(*p.component))
                    result_.missing.push_back(
                        p.scope->file + ": " + p.component->describePath() + ": required field '" +
                        f.name + "' is not set" +
                        (f.missingEffect.empty() ? "" : ": " + f.missingEffect));
        }
    }

    const BuildEnv& env() const { return env_; }
    BuildResult& result() { return result_; }

    // Set and read by buildTemplateCopy. While a build is deferred, the active state written for
    // the root lands in deferredActive_, which stays true if the file says nothing.
    bool deferRoot_ = false;
    SceneObject* deferredRoot_ = nullptr;
    bool deferredActive_ = true;

private:
    // All pointers here are borrowed: fields points into the source document and scope into
    // scopes_. Both must stay alive until readPendingFields is done.
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const OrderedJson* fields;
        const FileScope* scope;
        std::string pointer;
    };

    SceneObject* includeTemplate(const OrderedJson& ref, Scene& scene, SceneObject* parent,
                                 const FileScope& scope, const std::string& at) {
        BuildContext ctx(*this, scope, at + "/template");
        if (!ref.is_string()) {
            ctx.error("expected a template path");
            return nullptr;
        }
        const std::string& id = ref.get_ref<const std::string&>();
        // Only templates still being built are on the stack. If A includes B and B includes A, the
        // stack is [A, B] and A is found; without this test the recursion would not end. The same
        // template twice side by side is fine, because the first is popped before the second
        // starts.
        for (const auto& open : includeStack_) {
            if (open == id) {
                ctx.error("template '" + id + "' includes itself");
                return nullptr;
            }
        }
        Asset<Template> asset;
        FieldCodec<Asset<Template>>::read(Json(ref), asset, ctx);
        if (!asset) return nullptr;
        // Queued fields point into this template's JSON, so the builder holds on to the asset
        // until it is done.
        held_.push_back(asset);
        return buildTemplateRoot(*asset, scene, parent);
    }

    void applyNode(const OrderedJson& j, SceneObject& object, Scene& scene, const FileScope& scope,
                   const std::string& at, bool include) {
        BuildContext ctx(*this, scope, at);
        // Keys are applied in the order of the file, which also settles the order of components
        // and children.
        for (const auto& [key, value] : j.items()) {
            ReadContext::Scope keyScope(ctx, key);
            if (key == "template") continue;
            // A plain object already got its name when it was created, so only an included root is
            // renamed here.
            if (key == "name") {
                if (!value.is_string())
                    ctx.error("expected a text");
                else if (include)
                    object.setName(value.get<std::string>());
            } else if (key == "active") {
                // The deferred root must not wake yet, so its flag is only noted. The including
                // node is applied after the template's root, so its value replaces the template's.
                if (!value.is_boolean())
                    ctx.error("expected true or false");
                else if (&object == deferredRoot_)
                    deferredActive_ = value.get<bool>();
                else
                    object.setActive(value.get<bool>());
            } else if (key == "layer") {
                readLayer(value, object, ctx);
            } else if (key == "position") {
                // Starts from the current position, so the object keeps it if the codec leaves p
                // untouched.
                glm::vec3 p = object.localPosition();
                FieldCodec<glm::vec3>::read(Json(value), p, ctx);
                object.setLocalPosition(p);
            } else if (key == "rotation") {
                readRotation(value, object, ctx);
            } else if (key == "scale") {
                readScale(value, object, ctx);
            } else if (key == "persistent") {
                // An included or copied template root has a parent when it is placed under one, so
                // a template marked persistent is refused there. The object is only recorded;
                // moving it is up to the caller.
                if (!value.is_boolean())
                    ctx.error("expected true or false");
                else if (value.get<bool>() && object.parent())
                    ctx.error("only root objects can be kept across scenes");
                else if (value.get<bool>())
                    result_.persistent.emplace_back(&object);
            } else if (key == "components") {
                readComponents(value, object, scope, ctx, include);
            } else if (key == "children") {
                if (!value.is_array()) {
                    ctx.error("expected a list of objects");
                    continue;
                }
                // The pointer already ends in "/children" here, so the third child of the first
                // scene object gets "/objects/0/children/2". In an including node these children
                // come after the template's own.
                for (std::size_t i = 0; i < value.size(); ++i)
                    buildNode(value[i], scene, &object, scope,
                              ctx.pointer + "/" + std::to_string(i));
            } else {
                ctx.error("unknown key '" + key + "'");
            }
        }
    }

    void readLayer(const OrderedJson& value, SceneObject& object, ReadContext& ctx) {
        // Compared as long long before narrowing: 4294967296 read straight as a 32-bit int would
        // wrap to 0 and pass for a valid layer.
        if (value.is_number_integer() && value.get<long long>() >= 0 &&
            value.get<long long>() < 32) {
            object.setLayer(value.get<int>());
            return;
        }
        // A name's position is its layer number: with ["Default", "Boss"], "Boss" is 1. Without a
        // layer table, names cannot be resolved and end in the last error.
        if (value.is_string() && env_.layers) {
            const auto& layers = *env_.layers;
            for (std::size_t i = 0; i < layers.size(); ++i) {
                if (layers[i] == value.get_ref<const std::string&>()) {
                    object.setLayer(static_cast<int>(i));
                    return;
                }
            }
            ctx.error("unknown layer '" + value.get<std::string>() + "'");
            return;
        }
        ctx.error("expected a layer name or a number from 0 to 31");
    }

    static void readRotation(const OrderedJson& value, SceneObject& object, ReadContext& ctx) {
        // A single number is a turn about z: 90 means the Euler angles (0, 0, 90).
        if (value.is_number()) {
            float z = 0.0f;
            FieldCodec<float>::read(Json(value), z, ctx);
            object.setLocalRotation(eulerDegrees(0.0f, 0.0f, z));
            return;
        }
        if (!value.is_array() || value.size() != 3) {
            ctx.error("expected degrees about z or [x, y, z] Euler degrees");
            return;
        }
        glm::vec3 euler{0.0f};
        FieldCodec<glm::vec3>::read(Json(value), euler, ctx);
        object.setLocalRotation(eulerDegrees(euler));
    }

    static void readScale(const OrderedJson& value, SceneObject& object, ReadContext& ctx) {
        if (value.is_number()) {
            float scale = 1.0f;
            FieldCodec<float>::read(Json(value), scale, ctx);
            object.setLocalScale(glm::vec3(scale));
            return;
        }
        // Two numbers leave z alone: [2, 3] on a scale of (1, 1, 5) gives (2, 3, 5).
        if (value.is_array() && value.size() == 2) {
            glm::vec2 s = glm::vec2(object.localScale());
            FieldCodec<glm::vec2>::read(Json(value), s, ctx);
            object.setLocalScale({s.x, s.y, object.localScale().z});
            return;
        }
        // Whatever is neither a number nor a pair, wrong types included, is left to the vec3 codec
        // to judge.
        glm::vec3 s = object.localScale();
        FieldCodec<glm::vec3>::read(Json(value), s, ctx);
        object.setLocalScale(s);
    }

    // Adds or changes the components of one object and queues their fields. A bad entry is
    // reported and skipped, and the rest are still handled.
    void readComponents(const OrderedJson& value, SceneObject& object, const FileScope& scope,
                        ReadContext& ctx, bool include) {
        if (!value.is_object()) {
            ctx.error("expected {\"Type\": {\"field\": value}}");
            return;
        }
        for (const auto& [key, fields] : value.items()) {
            ReadContext::Scope keyScope(ctx, key);
            // The type is looked up by the first part of the key, while findComponent below gets
            // the whole key to pick one component of that type.
            auto typeName = splitOccurrence(key).first;
            if (!fields.is_object()) {
                ctx.error("expected {\"field\": value}");
                continue;
            }
            // An including node changes the component the template already made and adds one only
            // when there is no match. A plain object adds a component for every key.
            Component* component = include ? findComponent(object, key) : nullptr;
            const TypeInfo* type = env_.types->find(typeName);
            if (!type) {
                ctx.error("unknown component type '" + std::string(typeName) + "'");
                continue;
            }
            if (!component) {
                // A type without a create function can still be changed through an include; it
                // just cannot be added here.
                if (!type->create) {
                    ctx.error("component type '" + type->name + "' cannot be created from content");
                    continue;
                }
                component = &object.addComponent(type->create());
            }
            if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
                ReadContext::Scope enabledScope(ctx, "enabled");
                if (enabled->is_boolean())
                    component->setEnabled(enabled->get<bool>());
                else
                    ctx.error("expected true or false");
            }
            // The scope stored is that of the file holding these values, so references written in
            // an including node resolve from its file, not from the template's. The pointer is
            // copied because ctx changes with the next key.
            pending_.push_back({component, type, &fields, &scope, ctx.pointer});
        }
    }

    const BuildEnv& env_;
    BuildResult& result_;
    std::vector<std::unique_ptr<FileScope>> scopes_;
    std::vector<PendingFields> pending_;
    std::vector<Asset<Template>> held_;
    std::vector<std::string> includeStack_;
};

// In a template scope the first path part must be the root's written name, and the rest is
// searched below the root: with alias "Punch", "Punch/Arm/Hand" looks for "Arm/Hand". Other first
// parts give null, so a template cannot name objects outside itself.
SceneObject* BuildContext::findObject(std::string_view path) {
    if (scope_.root) {
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // "[0]" means the first object of that name, and the root is the only candidate, so both
        // spellings lead to it.
        if (first != scope_.alias && first != scope_.alias + "[0]") return nullptr;
        if (slash == std::string_view::npos) return scope_.root;
        return scope_.root->findPath(path.substr(slash + 1));
    }
    return scope_.scene ? scope_.scene->find(path) : nullptr;
}

AssetStore* BuildContext::assets() {
    return builder_.env().assets;
}

void BuildContext::error(std::string_view message) {
    // Takes the file from the scope and the place from the current pointer, so messages about an
    // included template name the template's file.
    builder_.result().errors.push_back(contentError(scope_.file, pointer, message));
}

}  // namespace

// Returns the scene even when errors were found, so a non-null result does not mean success. doc
// must stay alive during the call, as the queued fields point into it.
std::unique_ptr<Scene> buildScene(const OrderedJson& doc, const std::string& file, std::string name,
                                  int buildIndex, const BuildEnv& env, BuildResult& result) {
    registerTemplateLoader();
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    Builder builder(env, result);
    FileScope& scope = builder.newScope(file);
    // Set before any node is built; with root left null, lookups go to the whole scene.
    scope.scene = scene.get();
    BuildContext ctx(builder, scope, "");
    if (!doc.is_object()) {
        ctx.error("a scene is {\"objects\": [object, ...]}");
        return scene;
    }
    for (const auto& [key, value] : doc.items()) {
        ReadContext::Scope keyScope(ctx, key);
        if (key != "objects") {
            ctx.error("unknown key '" + key + "'");
            continue;
        }
        if (!value.is_array()) {
            ctx.error("expected a list of objects");
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
            builder.buildNode(value[i], *scene, nullptr, scope, "/objects/" + std::to_string(i));
    }
    // Must follow the loop over all root objects, since a field in the first may refer to the
    // last.
    builder.readPendingFields();
    return scene;
}

// Returns null if the root could not be built, and may return a partial tree along with errors.
// The root is left inactive; the caller applies rootActive when it is ready for the components to
// start.
SceneObject* buildTemplateCopy(const Template& tmpl, Scene& scene, SceneObject* parent,
                               const BuildEnv& env, BuildResult& result, bool& rootActive) {
    registerTemplateLoader();
    Builder builder(env, result);
    // Has to be set before the build, because the root is made inactive at the moment it is
    // created.
    builder.deferRoot_ = true;
    SceneObject* root = builder.buildTemplateRoot(tmpl, scene, parent);
    builder.readPendingFields();
    // Taken from the builder after the tree is built, when the template and any root it includes
    // have had their say.
    rootActive = builder.deferredActive_;
    return root;
}

}  // namespace engine
