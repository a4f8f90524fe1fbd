#include "boss/TNT.h"

void TNT::describe(engine::TypeBuilder<TNT>&) {}
