/*
 * Returns a reference into the world's own state, so assigning through it changes the flag.
 */
#include "menus/MightMenuEntry.h"

#include "engine/core/world.h"

bool& MightMenuEntry::FirstEntry(engine::World& world) {
    return world.state<MightMenuEntry>().firsttymgame;
}
