/*
 * Renders a type's field descriptions as JSON, one entry per field in the order described, with
 * empty units and parts left out.
 */
#include "engine/content/type_schema.h"

#include "engine/core/describe.h"

namespace engine {
namespace {

OrderedJson fieldSchema(const std::string& type, const std::string& unit,
                        const std::vector<FieldSchema>& parts) {
    OrderedJson out = OrderedJson::object();
    out["type"] = type;
    if (!unit.empty()) out["unit"] = unit;
    if (!parts.empty()) {
        OrderedJson nested = OrderedJson::object();
        // Parts are fields themselves, so the recursion covers records inside records.
        for (const FieldSchema& p : parts) nested[p.name] = fieldSchema(p.type, p.unit, p.parts);
        out["parts"] = std::move(nested);
    }
    return out;
}

}  // namespace

OrderedJson typeSchema(const TypeInfo& type) {
    OrderedJson out = OrderedJson::object();
    for (const FieldInfo& f : type.fields) out[f.name] = fieldSchema(f.type, f.unit, f.parts);
    return out;
}

}  // namespace engine
