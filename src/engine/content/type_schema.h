#pragma once

#include "engine/content/json_file.h"

namespace engine {

struct TypeInfo;

// A described type's fields as content writes them, in their order:
//   {FIELD: {"type": "float", "unit": "s"},
//    RECORD: {"type": "record", "parts": {FIELD: {"type": ..., "unit": ...}}}}
// "unit" only for a field that has one; "parts" only for records and lists
// of records. The dump's "schema" and the command line's field listing say
// what the one description says, never a copy of it.
OrderedJson typeSchema(const TypeInfo& type);

}  // namespace engine
