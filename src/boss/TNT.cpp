/*
 * Registers the marker with no fields, since it holds no data.
 */
#include "boss/TNT.h"

#include "engine/core/describe.h"

void TNT::describe(engine::TypeBuilder<TNT>&) {}
