#include "types/register_all.h"

#include "engine/core/describe.h"

// Each module adds its registration function here, one line each.

void registerAllTypes(engine::TypeRegistry& registry) {
}

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerAllTypes(engine::TypeRegistry::global());
}
