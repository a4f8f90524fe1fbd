#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "menus/MightMenuEntry.h"

class MightLevel;

// The might level select ("MC MENU"): opens the saved levels, moves the
// selection marker, starts a level's match scene and asks for an
// interstitial on every second entry.
// Keys and gamepad go through the scene's focus group (arrows between the
// open levels' buttons, Enter plays, Escape goes back).
class MightMenuManager : public engine::Component {
    BB_COMPONENT(MightMenuManager)
public:
    // Kept for the world's whole run, not stored: the level the match plays,
    // and whether the next entry is a first one (no interstitial). The main
    // menu sets firsttymgame back to true on each of its entries.
    static int& currentlevel(engine::World& world);
    // The main menu's reset reaches it there (the menus come before the might
    // mini-game, so the flag lives with them).
    static bool& firsttymgame(engine::World& world) { return MightMenuEntry::FirstEntry(world); }

    // "Fade_out" on layer 2, "Char Select" on layers 0 and 1.
    engine::Ref<engine::Animator> animator;
    // The index shown as selected.
    int level = 0;
    engine::Ref<engine::SceneObject> ui_button_select;
    // Says the hold-to-tap assist is on; shown only then.
    engine::Ref<engine::SceneObject> ui_assist_on;
    engine::Ref<MightLevel> currentMightlevel;
    // One lock per level, in index order.
    std::vector<engine::Ref<MightLevel>> levels;
    // The stored progress as read at menu start.
    int levelsUnlocked = 0;

    void LoadLevels();
    void SelectLevel(int pos);
    void StartNewScene(std::string scene);
    void BackMenu();

protected:
    void onStart() override;

private:
    void FocusNewestLevel();
};
