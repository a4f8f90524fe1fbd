/*
 * Turns stored progress into open level buttons and hands the player's choice to the match.
 * onStart reads the progress, opens the levels and then places the focus, which relies on the
 * index just read. SelectLevel keeps the choice both in this component, for the marker, and in the
 * world's state, where the match scene finds it after this menu is gone.
 */
#include "might/MightMenuManager.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_rect.h"
#include "menus/AdsCalls.h"
#include "menus/ChangeScreen.h"
#include "might/MightLevel.h"
#include "might/MightProgress.h"
#include "settings/GameSettings.h"

namespace {

// World state is looked up by type, so this type of its own keeps the index apart from other
// state.
struct ChosenLevel {
    int index = 0;
};

}  // namespace

// Returns a reference into the world's state: SelectLevel writes through it and the match reads it
// in its onStart.
int& MightMenuManager::currentlevel(engine::World& world) {
    return world.state<ChosenLevel>().index;
}

void MightMenuManager::describe(engine::TypeBuilder<MightMenuManager>& t) {
    t.section("MENU");
    t.field("animator", &MightMenuManager::animator);
    t.field("level", &MightMenuManager::level);
    t.field("ui_button_select", &MightMenuManager::ui_button_select);
    t.field("ui_assist_on", &MightMenuManager::ui_assist_on);
    t.field("currentMightlevel", &MightMenuManager::currentMightlevel);
    t.field("levels", &MightMenuManager::levels);
    t.runtime("levelsUnlocked", &MightMenuManager::levelsUnlocked);
    t.operation("LoadLevels", &MightMenuManager::LoadLevels);
    t.operation("SelectLevel", &MightMenuManager::SelectLevel);
    t.operation("StartNewScene", &MightMenuManager::StartNewScene);
    t.operation("BackMenu", &MightMenuManager::BackMenu);
    t.animatorContract("animator", &MightMenuManager::animator,
                       {"Fade.Fade_out", "Base.Char Select", "Select.Char Select"});
}

void MightMenuManager::onStart() {
    world().time().setTimeScale(1);
    LoadLevels();
    FocusNewestLevel();
    if (animator) animator->play("Fade_out", 2);
    // The flag flips on each entry. Starting from true, entries 1 and 3 request nothing, entries 2
    // and 4 request an interstitial.
    if (bool& first = firsttymgame(world())) {
        first = false;
    } else {
        first = true;
        AdsRequestInterstitial(world());
    }
}

void MightMenuManager::LoadLevels() {
    levelsUnlocked = MightProgress::Read(world().settings());
    const engine::Settings& store = world().settings();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        MightLevel* lock = levels[i].get();
        if (!lock) continue;
        // The stored value is an index, not a count: 0 opens level 0, and 2 opens levels 0, 1 and
        // 2. This loop opens levels but does not lock one again.
        if (i <= levelsUnlocked) lock->Unlocked();
        lock->ShowAssisted(MightProgress::WonWithAssist(store, i));
    }
    if (ui_assist_on)
        ui_assist_on->setActive(GameSettings::Of(world()).Get(MightProgress::kAssistSetting) == 1);
}

void MightMenuManager::FocusNewestLevel() {
    // The keys start on the furthest open level: after a win, the one it opened.
    const int count = static_cast<int>(levels.size());
    // Progress may reach past the list: with 4 stored and three levels the search starts at 2. It
    // steps down past levels without a usable button, and an empty list starts at -1 and skips the
    // loop.
    for (int i = std::min(levelsUnlocked, count - 1); i >= 0; --i) {
        MightLevel* lock = levels[i].get();
        engine::SceneObject* play = lock ? lock->ui_button_level.get() : nullptr;
        if (auto* button = play ? play->getComponent<engine::UIButton>() : nullptr) {
            engine::FocusGroup::focusInItsGroup(*button);
            return;
        }
    }
}

void MightMenuManager::SelectLevel(int pos) {
    if (pos == level) return;
    // An index outside the list changes none of the three values, so they keep describing the same
    // level.
    if (pos >= 0 && pos < static_cast<int>(levels.size())) {
        level = pos;
        currentMightlevel = levels[pos];
        currentlevel(world()) = pos;
    }
    // Nothing selected yet (an index outside the levels first): the marker
    // stays where the scene put it.
    MightLevel* selected = currentMightlevel.get();
    if (ui_button_select && selected) {
        auto* marker = ui_button_select->getComponent<engine::UIRect>();
        auto* target = selected->object().getComponent<engine::UIRect>();
        // Moving by canvas pivot needs a UIRect on both objects; otherwise the marker takes the
        // level object's position.
        if (marker && target)
            marker->movePivotTo(target->canvasPivot());
        else
            ui_button_select->setPosition(selected->object().position());
        // Shown after the move, so the marker does not flash at its old place.
        ui_button_select->setActive(true);
    }
    if (animator) {
        animator->crossFade("Char Select", 0.0f, 0);
        animator->crossFade("Char Select", 0.0f, 1);
    }
}

void MightMenuManager::StartNewScene(std::string scene) {
    ChangeScreenTo(*this, std::move(scene));
}

void MightMenuManager::BackMenu() {
    ChangeScreen(*this, SceneType::menu);
}
