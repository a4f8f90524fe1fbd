/*
 * Reaches described fields and operations of live components by a text address. MemberAddress
 * splits the text, finds the object and then the component on it; resolve adds the type
 * description. setField and callOperation build on that and convert JSON through a WorldReader,
 * which looks up references in the same world. Each failing step fills the caller's error text and
 * ends the call.
 */
#include "engine/content/member_address.h"
#include "engine/core/component_key.h"

#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// Resolves references against the whole world and keeps the first error.
class WorldReader : public ReadContext {
public:
    explicit WorldReader(World& world) : world_(world) {}
    SceneObject* findObject(std::string_view path) override {
        return findWorldObject(world_, path);
    }
    AssetStore* assets() override { return &world_.system<AssetStore>(); }
    void error(std::string_view message) override {
        // Reading may go on after a failure, so later messages are dropped. An empty text
        // afterwards is how callers know that the conversion worked.
        if (first.empty())
            first = (pointer.empty() ? std::string() : pointer + ": ") + std::string(message);
    }
    std::string first;

private:
    World& world_;
};

}  // namespace

SceneObject* findWorldObject(World& world, std::string_view path) {
    // When both scenes hold an object at this path, the one in the active scene hides the
    // persistent one.
    if (SceneObject* o = world.activeScene().find(path)) return o;
    return world.persistentScene().find(path);
}

bool MemberAddress::parse(std::string_view text, std::string& error) {
    auto [objectPath, rest] = splitReference(text);
    // The first dot divides type from member: in "BossBehaviour.Damage" it is at 13, giving
    // "BossBehaviour" and "Damage". A further dot stays in the member, so "T.a.b" gives type "T"
    // and member "a.b".
    auto dot = rest.find('.');
    if (objectPath.empty() || rest.empty() || dot == std::string_view::npos || dot == 0 ||
        dot + 1 == rest.size()) {
        error = "expected PATH#TYPE.NAME, got '" + std::string(text) + "'";
        return false;
    }
    // The parts are stored only once the text has passed every test, so a failed parse leaves the
    // address as it was.
    path = std::string(objectPath);
    type = std::string(rest.substr(0, dot));
    member = std::string(rest.substr(dot + 1));
    return true;
}

Component* MemberAddress::find(World& world, std::string& error) const {
    SceneObject* object = findWorldObject(world, path);
    if (!object) {
        error = "no object at '" + path + "'";
        return nullptr;
    }
    if (Component* c = findComponent(*object, type)) return c;
    error = "object '" + path + "' has no component " + type;
    return nullptr;
}

namespace {

// The component an address names and its description; null with `error` set.
Component* resolve(World& world, std::string_view address, MemberAddress& a, const TypeInfo*& info,
                   std::string& error) {
    if (!a.parse(address, error)) return nullptr;
    Component* c = a.find(world, error);
    // info is null whenever the result is null, so callers that got a component can use info
    // without a test of their own.
    info = c ? TypeRegistry::global().of(*c) : nullptr;
    if (c && !info) error = a.type + " is not a described type";
    return info ? c : nullptr;
}

}  // namespace

bool setField(World& world, std::string_view address, const Json& value, std::string& error) {
    MemberAddress a;
    const TypeInfo* info = nullptr;
    Component* c = resolve(world, address, a, info, error);
    if (!c) return false;
    const FieldInfo* field = info->field(a.member);
    if (!field) {
        error = "no field '" + a.member + "' on " + a.type;
        return false;
    }
    // Reading starts with an empty pointer, so an error at the top of the value shows the address
    // alone before the message.
    WorldReader reader(world);
    field->read(*c, value, reader);
    if (!reader.first.empty()) {
        error = std::string(address) + ": " + reader.first;
        return false;
    }
    return true;
}

bool callOperation(World& world, std::string_view address, std::span<const Json> arguments,
                   std::string& error) {
    MemberAddress a;
    const TypeInfo* info = nullptr;
    Component* c = resolve(world, address, a, info, error);
    if (!c) return false;
    const OperationInfo* op = info->operation(a.member);
    if (!op) {
        error = "no operation '" + a.member + "' on " + a.type;
        return false;
    }
    // The count must match before the loop below, which uses the argument's position to index
    // op->args.
    if (arguments.size() != op->args.size()) {
        error = a.type + "." + a.member + " takes " + std::to_string(op->args.size()) +
                " argument(s), got " + std::to_string(arguments.size());
        return false;
    }
    WorldReader reader(world);
    std::vector<Value> values;
    values.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Arguments are counted from 1 in messages: index 0 is "argument 1".
        ReadContext::Scope scope(reader, "argument " + std::to_string(i + 1));
        values.push_back(valueFromJson(arguments[i], op->args[i], reader));
    }
    // All arguments are converted before this test, so one bad argument means the operation is not
    // called at all.
    if (!reader.first.empty()) {
        error = std::string(address) + ": " + reader.first;
        return false;
    }
    // The operation itself can still refuse, with the same error text and result.
    return op->invoke(*c, values, error);
}

}  // namespace engine
