/*
 * Fills a type registry by calling one registration function per module, the engine's modules
 * first and the game's after them. The functions are declared here by hand instead of through
 * module headers, so a new module needs both a declaration and a call in the list. The overload
 * without arguments runs the same list on the global registry, at most once per process.
 */
#include "types/register_all.h"

#include "engine/core/describe.h"

// Each module adds its registration function here, one line each.
void registerMatchTypes(engine::TypeRegistry& registry);

void registerPresentationTypes(engine::TypeRegistry& registry);

void registerFighterTypes(engine::TypeRegistry& registry);

void registerBossTypes(engine::TypeRegistry& registry);

void registerMenuTypes(engine::TypeRegistry& registry);

void registerMightTypes(engine::TypeRegistry& registry);

void registerAdvertisingTypes(engine::TypeRegistry& registry);

void registerShooterTypes(engine::TypeRegistry& registry);

void registerSettingsTypes(engine::TypeRegistry& registry);

namespace engine {
void registerAnimationTypes(TypeRegistry& registry);
}

namespace engine {
void registerAudioTypes(TypeRegistry& registry);
}

namespace engine {
void registerRenderTypes(TypeRegistry& registry);
}

namespace engine {
void registerPhysicsTypes(TypeRegistry& registry);
}

namespace engine {
void registerUiTypes(TypeRegistry& registry);
}

namespace engine {
void registerAdsTypes(TypeRegistry& registry);
}

void registerAllTypes(engine::TypeRegistry& registry) {
    engine::registerPhysicsTypes(registry);
    engine::registerUiTypes(registry);
    engine::registerAnimationTypes(registry);
    engine::registerAudioTypes(registry);
    engine::registerRenderTypes(registry);
    engine::registerAdsTypes(registry);
    registerBossTypes(registry);
    registerFighterTypes(registry);
    registerPresentationTypes(registry);
    registerMatchTypes(registry);
    registerMenuTypes(registry);
    registerMightTypes(registry);
    registerAdvertisingTypes(registry);
    registerShooterTypes(registry);
    registerSettingsTypes(registry);
}

void registerAllTypes() {
    static bool done = false;
    // The flag guards only this overload, so every test world can call it; passing a registry
    // explicitly runs the whole list each time.
    if (done) return;
    done = true;
    registerAllTypes(engine::TypeRegistry::global());
}
