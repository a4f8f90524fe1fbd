#pragma once

namespace engine {
class World;
}

// The might menu's entry flag, kept here so that the main menu can reset it
// before the might mini-game exists (the might menu builds on the menus,
// not the other way round). One per world, lasting through its scene
// changes. True: the next entry to the might menu requests no interstitial.
// The might menu's `firsttymgame` is this value.
struct MightMenuEntry {
    bool firsttymgame = true;

    static bool& FirstEntry(engine::World& world);
};
