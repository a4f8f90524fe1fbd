/*
 * Leads the player through a training fight one step at a time. Each frame onUpdate handles the
 * skip key, lets Watch test the current step, and ends with HoldBack, which limits how far both
 * healths fall and stores them for the next frame's comparison. Pass records a step as done or
 * skipped and has Begin set up the next one. After the last step it invokes `completed`, and
 * Finish invokes `finished` once the delay ends or the player skips it.
 */
#include "match/TrainingSteps.h"

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "engine/core/describe.h"
#include "engine/core/menu_actions.h"
#include "engine/core/world.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter.h"
#include "match/GameManager.h"

void TrainingSteps::describe(engine::TypeBuilder<TrainingSteps>& t) {
    t.section("TRAINING");
    t.field("playerHealth", &TrainingSteps::playerHealth);
    t.field("healthFloor", &TrainingSteps::healthFloor);
    t.field("bossFloor", &TrainingSteps::bossFloor);
    t.field("rageFill", &TrainingSteps::rageFill);
    t.field("ui_steps", &TrainingSteps::ui_steps);
    t.field("ui_ticks", &TrainingSteps::ui_ticks);
    t.field("ui_skip", &TrainingSteps::ui_skip);
    t.field("endDelay", &TrainingSteps::endDelay).unit("s");
    t.field("completed", &TrainingSteps::completed);
    t.field("finished", &TrainingSteps::finished);
    t.operation("Skip", &TrainingSteps::Skip);
    t.runtime("step", &TrainingSteps::step);
    t.runtime("done", &TrainingSteps::done);
    t.runtime("skipped", &TrainingSteps::skipped);
}

namespace {

void Show(const std::vector<engine::Ref<engine::SceneObject>>& list, int i, bool shown) {
    if (i < static_cast<int>(list.size()))
        if (engine::SceneObject* o = list[i].get()) o->setActive(shown);
}

// The boss is dealt this many times his starting health: whatever guard he
// holds, he falls.
constexpr float kFinishingBlow = 10;

}  // namespace

// The last healths start equal to the starting ones, so the first frame does not take a difference
// for a blow.
void TrainingSteps::onStart() {
    if (Health* h = playerHealth.get()) playerStart_ = playerLast_ = h->health;
    if (GameManager* gm = GameManager::Instance(world()))
        if (BossBehaviour* boss = gm->bossBehaviour.get())
            if (Health* h = boss->health.get()) bossStart_ = bossLast_ = h->health;
    for (int i = 0; i < StepCount; ++i) {
        Show(ui_steps, i, false);
        Show(ui_ticks, i, false);
    }
    Begin(Block);
}

void TrainingSteps::Begin(int s) {
    // Set before the blow below: HoldBack reads step, and with an earlier value it would lift the
    // boss's health again.
    step = s;
    for (int i = 0; i < StepCount; ++i) Show(ui_steps, i, i == s);
    GameManager* gm = GameManager::Instance(world());
    PlayerFighter* fighter = gm ? gm->characterBehaviour.get() : nullptr;
    BossBehaviour* boss = gm ? gm->bossBehaviour.get() : nullptr;
    if (s == Rage && fighter) fighter->AddRage(rageFill);
    // The lower bound of 1 keeps the blow above zero when no starting health was read: a start of
    // 200 deals 2000, a start of 0 deals 10.
    if (s == Fatality && boss) boss->Damage(0, std::max(bossStart_, 1.0f) * kFinishingBlow);
}

void TrainingSteps::onUpdate() {
    if (finished_) return;
    const engine::Input& in = world().input();
    const GameManager* gm = GameManager::Instance(world());
    // The Enter that resumes a paused fight is the pause panel's, not a skip.
    const bool wasPaused = pausedLastFrame_;
    pausedLastFrame_ = gm && gm->IsPause;
    // Enter is free in the fight; the pad's A punches, so its Back skips.
    if (!wasPaused && (in.actionDown(engine::MenuActions::Confirm, engine::InputDevice::Keyboard) ||
                       in.keyDown("PadBack"))) {
        Skip();
        if (finished_) return;
    }
    if (!Complete() && Watch()) Pass(true);
    HoldBack();
}

bool TrainingSteps::Watch() {
    const GameManager* gm = GameManager::Instance(world());
    if (!gm) return false;
    const PlayerFighter* fighter = gm->characterBehaviour.get();
    const BossBehaviour* boss = gm->bossBehaviour.get();
    const Health* mine = playerHealth.get();
    const Health* his = boss ? boss->health.get() : nullptr;
    // Compared with the health HoldBack stored after its lift, so only a loss since then counts:
    // 45 stored and 40 now is a blow, while being lifted from 15 to 45 is not.
    const bool struck = mine && mine->health < playerLast_;
    const bool landed = his && his->health < bossLast_;
    switch (step) {
        case Block:
            return fighter && fighter->State() == PlayerState::Block && struck;
        case Power:
            return fighter && fighter->State() == PlayerState::Power && landed;
        case Rage:
            return fighter && fighter->InRage();
        case Fatality:
            // Remembered across frames, because the state has already left FinishHim when Gameover
            // is tested; a Gameover without that phase does not pass the step.
            if (gm->gm_state == GM_State::FinishHim) finishHimSeen_ = true;
            if (!finishHimSeen_ || gm->gm_state != GM_State::Gameover) return false;
            // Let the finish-him run out and the boss only falls: no code was entered.
            if (gm->currentTimeFatality >= gm->timeFatality) {
                // The step is recorded as skipped here, and false keeps onUpdate from passing it a
                // second time as done.
                Pass(false);
                return false;
            }
            return true;
        default:
            return false;
    }
}

// Runs after Watch, since it overwrites the healths Watch compares. With a starting health of 100,
// a healthFloor of 0.3 and a boss damage of 30, the player's floor is max(30, 45) = 45, so one
// such blow leaves 15. The player's floor is dropped once the steps are complete.
void TrainingSteps::HoldBack() {
    const GameManager* gm = GameManager::Instance(world());
    BossBehaviour* boss = gm ? gm->bossBehaviour.get() : nullptr;
    PlayerFighter* fighter = gm ? gm->characterBehaviour.get() : nullptr;
    if (Health* h = playerHealth.get()) {
        // Above one blow of his, whatever the fighter started with: the next
        // blow cannot fell it before it is lifted again.
        const float floor = std::max(playerStart_ * healthFloor, boss ? boss->damage * 1.5f : 0.0f);
        if (!Complete()) {
            // Through the fighter, so that its bar shows the lifted health.
            if (fighter && fighter->healthcomponent.get() == h)
                fighter->HoldHealthAbove(floor);
            else
                h->health = std::max(h->health, floor);
        }
        playerLast_ = h->health;
    }
    if (Health* h = boss ? boss->health.get() : nullptr) {
        // From the Fatality step on the boss has no floor, or the finishing blow could not fell
        // him.
        if (step < Fatality) boss->HoldHealthAbove(bossStart_ * bossFloor);
        bossLast_ = h->health;
    }
}

// Skips the current step while any remain; after the last one it cuts the closing delay short. A
// skipped step still leads into Begin, so the next step gets its rage or its finishing blow.
void TrainingSteps::Skip() {
    // Paused, Enter and the pointer belong to the pause panel.
    const GameManager* gm = GameManager::Instance(world());
    if (finished_ || (gm && gm->IsPause)) return;
    if (Complete()) {
        Finish();
        return;
    }
    Pass(false);
}

// Each step sets one bit, in either done or skipped: step 2 adds 4. The tick shows only for a step
// the player carried out.
void TrainingSteps::Pass(bool byDoing) {
    if (Complete()) return;
    (byDoing ? done : skipped) |= 1 << step;
    if (byDoing) Show(ui_ticks, step, true);
    if (step + 1 < StepCount) {
        Begin(step + 1);
        return;
    }
    step = StepCount;
    for (int i = 0; i < StepCount; ++i) Show(ui_steps, i, false);
    if (engine::SceneObject* o = ui_skip.get()) o->setActive(false);
    completed.invoke();
    startRoutine(EndAfterDelay());
}

engine::Routine TrainingSteps::EndAfterDelay() {
    co_await engine::Seconds(endDelay);
    // Does nothing if Skip has already ended the training during the wait.
    Finish();
}

void TrainingSteps::Finish() {
    if (finished_) return;
    // Set before the event, so a listener that calls Skip returns at once and `finished` is not
    // invoked twice.
    finished_ = true;
    finished.invoke();
}
