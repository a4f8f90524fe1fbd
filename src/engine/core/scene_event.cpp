/*
 * Resolves the calls wired into a scene to component operations and runs them by name. Reading
 * checks each JSON entry against the scene's objects and the described operations, then stores
 * references and converted arguments; invoking follows those references later and dispatches
 * through call(). Reading and calling share findOperation, so both pick the same kind of target by
 * the same search. SetActive and SetEnabled are handled apart from the type descriptions in both
 * places, and the two must stay in step. Errors while reading go to the context, errors while
 * invoking to the log.
 */
#include "engine/core/scene_event.h"
#include "engine/core/component_key.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// An object operation or the first component on the object that has it.
const OperationInfo* findOperation(SceneObject& object, Component*& component,
                                   std::string_view operation) {
    auto& registry = TypeRegistry::global();
    // A given component is the only one searched: an operation missing there is not looked for on
    // its siblings.
    if (component) {
        const TypeInfo* info = registry.of(*component);
        return info ? info->operation(operation) : nullptr;
    }
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        const TypeInfo* info = registry.of(c);
        if (const OperationInfo* op = info ? info->operation(operation) : nullptr) {
            // Hands the match back through the reference parameter, so the caller knows what to
            // invoke on. Component order decides between two that have the operation; with no
            // match it stays null.
            component = &c;
            return op;
        }
    }
    return nullptr;
}

}  // namespace

bool SceneEvent::call(SceneObject& object, Component* component, std::string_view operation,
                      std::span<const Value> arguments, std::string& error) {
    // Tested before the lookup, so on an object target the built-in wins over a component's
    // described operation of the same name.
    if (!component && operation == "SetActive") {
        if (arguments.size() != 1) {
            error = "SetActive takes one bool argument";
            return false;
        }
        bool ok = true;
        bool active = ArgTraits<bool>::from(arguments[0], ok);
        if (!ok) {
            error = "SetActive takes one bool argument";
            return false;
        }
        object.setActive(active);
        return true;
    }
    if (component && operation == "SetEnabled") {
        bool ok = arguments.size() == 1;
        // The && keeps arguments[0] from being read when the count is wrong, as with an empty
        // span.
        bool enabled = ok && ArgTraits<bool>::from(arguments[0], ok);
        if (!ok) {
            error = "SetEnabled takes one bool argument";
            return false;
        }
        component->setEnabled(enabled);
        return true;
    }
    // A copy, as the lookup may fill it in; component stays as passed, so the error below names
    // the object when the object was the target.
    Component* target = component;
    const OperationInfo* op = findOperation(object, target, operation);
    if (!op) {
        error = "no operation '" + std::string(operation) + "' on " +
                (component ? component->describePath() : object.path());
        return false;
    }
    return op->invoke(*target, arguments, error);
}

void SceneEvent::invoke() const {
    // Index loops: a call may change this event (a listener added, a reload).
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        SceneObject* object = c.object.get();
        if (!object) continue;
        Component* component = c.component.get();
        // Without this test a call whose component is gone would pass null and be taken for an
        // object operation, perhaps landing on another component.
        if (c.onComponent && !component) continue;
        std::string error;
        if (!call(*object, component, c.operation, c.arguments, error))
            Log::error("scene event: " + error);
    }
    listeners_.raise();
}

void FieldCodec<SceneEvent>::read(const Json& j, SceneEvent& v, ReadContext& ctx) {
    if (j.is_null()) {
        v.clear();
        return;
    }
    if (!j.is_array()) {
        ctx.error("expected a list of {target, operation, argument}");
        return;
    }
    // Built aside: a bad entry is reported and left out while the good ones are kept, and v is
    // replaced only at the end.
    SceneEvent out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, std::to_string(i));
        const Json& e = j[i];
        if (!e.is_object() || !e.contains("target") || !e["target"].is_string() ||
            !e.contains("operation") || !e["operation"].is_string()) {
            ctx.error("expected {\"target\": path, \"operation\": name, \"argument\": value}");
            continue;
        }
        for (const auto& [key, value] : e.items()) {
            if (key != "target" && key != "operation" && key != "argument" && key != "arguments") {
                ReadContext::Scope keyScope(ctx, key);
                // Only reported: the entry is still read.
                ctx.error("unknown key '" + key + "'");
            }
        }
        auto [path, type] = splitReference(e["target"].get_ref<const std::string&>());
        SceneObject* object = ctx.findObject(path);
        if (!object) {
            ReadContext::Scope keyScope(ctx, "target");
            ctx.error("no object at '" + std::string(path) + "'");
            continue;
        }
        Component* component = nullptr;
        if (!type.empty()) {
            component = findComponent(*object, type);
            if (!component) {
                ReadContext::Scope keyScope(ctx, "target");
                ctx.error("object '" + std::string(path) + "' has no component " +
                          std::string(type));
                continue;
            }
        }
        const std::string& opName = e["operation"].get_ref<const std::string&>();
        std::vector<ArgKind> kinds;
        if ((!component && opName == "SetActive") || (component && opName == "SetEnabled")) {
            kinds = {ArgKind::Bool};
        } else {
            // For an object target this also sets component to the one found, so the stored call
            // is bound to that component from here on.
            const OperationInfo* op = findOperation(*object, component, opName);
            if (!op) {
                ReadContext::Scope keyScope(ctx, "operation");
                ctx.error("no operation '" + opName + "' on '" + e["target"].get<std::string>() +
                          "'");
                continue;
            }
            kinds = op->args;
        }
        Json args = Json::array();
        if (e.contains("arguments")) {
            args = e["arguments"];
        } else if (e.contains("argument") && !(kinds.empty() && e["argument"].is_null())) {
            args.push_back(e["argument"]);
        }
        // One "argument" is always a single value: [1, 2] there gives a count of 1, so an
        // operation of two parameters needs "arguments".
        if (!args.is_array() || args.size() != kinds.size()) {
            ctx.error("operation '" + opName + "' takes " + std::to_string(kinds.size()) +
                      " argument(s)");
            continue;
        }
        SceneEvent::Call call;
        call.object = Ref<SceneObject>(object);
        call.component = Ref<Component>(component);
        call.onComponent = component != nullptr;
        call.operation = opName;
        for (std::size_t a = 0; a < kinds.size(); ++a) {
            ReadContext::Scope argScope(ctx, "argument");
            call.arguments.push_back(valueFromJson(args[a], kinds[a], ctx));
        }
        if (AssetStore* store = ctx.assets()) {
            if (component) {
                component->prepareCall(opName, call.arguments, *store);
            } else {
                // Reached only for SetActive, as any other operation has its component by now;
                // every component of the object is told.
                for (std::size_t c = 0; c < object->componentCount(); ++c)
                    object->component(c).prepareCall(opName, call.arguments, *store);
            }
        }
        out.addCall(std::move(call));
    }
    v = std::move(out);
}

Json FieldCodec<SceneEvent>::write(const SceneEvent& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& c : v.calls()) {
        Json e = Json::object();
        // The component comes first: a call read with a plain object target holds the component
        // found for it, and is written back with that component as its target.
        if (c.component)
            e["target"] = ctx.componentRef(*c.component);
        else if (c.object)
            e["target"] = ctx.objectRef(*c.object);
        else
            e["target"] = nullptr;
        e["operation"] = c.operation;
        // Mirrors the reader: no key for no arguments, "argument" for one, "arguments" for more.
        if (c.arguments.size() == 1) {
            e["argument"] = valueToJson(c.arguments[0], ctx);
        } else if (c.arguments.size() > 1) {
            Json args = Json::array();
            for (const auto& a : c.arguments) args.push_back(valueToJson(a, ctx));
            e["arguments"] = args;
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace engine
