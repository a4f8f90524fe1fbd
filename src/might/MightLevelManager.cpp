/*
 * Describes a component that registers no fields and no operations.
 */
#include "might/MightLevelManager.h"
#include "engine/core/describe.h"

void MightLevelManager::describe(engine::TypeBuilder<MightLevelManager>&) {}
