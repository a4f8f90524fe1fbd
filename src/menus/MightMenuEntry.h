#pragma once

// The might menu's class-wide entry flag, kept here so that the main menu can
// reset it before the might mini-game exists (the might menu builds on the
// menus, not the other way round). True: the next entry to the might menu
// requests no interstitial. The might menu's `firsttymgame` is this value.
struct MightMenuEntry {
    static inline bool firsttymgame = true;
};
