/*
 * Turns keyboard, gamepad and on-screen button input into flags that the fighters read. Once per
 * frame onUpdate picks the sources, samples the controls through two parallel tables and stores
 * the result; a pause clears the flags instead. Readers reach the sampler through Instance or For,
 * which look up the service registered on creation.
 */
#include "fighter/ControlsManager.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/FightActions.h"

ControlsManager* ControlsManager::Instance(const engine::World& world) {
    return world.service<ControlsManager>();
}

void ControlsManager::describe(engine::TypeBuilder<ControlsManager>& t) {
    t.field("ControlsMobile", &ControlsManager::ControlsMobile);
    t.field("followLastInput", &ControlsManager::followLastInput);
    t.runtime("Z", &ControlsManager::Z);
    t.runtime("X", &ControlsManager::X);
    t.runtime("N", &ControlsManager::N);
    t.runtime("M", &ControlsManager::M);
    t.runtime("SpaceBar", &ControlsManager::SpaceBar);
    t.runtime("PunchHeld", &ControlsManager::PunchHeld);
    t.runtime("paused", &ControlsManager::paused);
    t.operation("Clear", &ControlsManager::Clear);
}

void ControlsManager::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::ComponentOnly);
}

namespace {

// Both tables share one order, the four punches and then block, and onUpdate uses one index for
// both. Reordering one alone would tie a button to another control's key.
constexpr const char* kButtons[] = {"HPLeft", "LPLeft", "LPRight", "HPRight", "SpaceBar"};
constexpr const engine::InputAction* kActions[] = {
    &FightActions::PunchHighLeft, &FightActions::PunchLowLeft, &FightActions::PunchLowRight,
    &FightActions::PunchHighRight, &FightActions::Block};

template <class List, class Pressed>
bool anyDown(const List& list, Pressed pressed) {
    for (const auto& item : list)
        if (pressed(item)) return true;
    return false;
}

}  // namespace

void ControlsManager::onUpdate() {
    // A held block is dropped too; it reads as held again on the first frame after the pause if
    // the control is still down.
    if (paused) return Clear();
    const engine::Input& in = world().input();
    const bool keys = !ControlsMobile || followLastInput;
    const bool buttons = ControlsMobile || followLastInput;
    // When a button and a key go down in the same frame, the button wins.
    if (followLastInput) {
        if (anyDown(kButtons, [&](const char* n) { return in.buttonDown(n); }))
            ControlsMobile = true;
        else if (anyDown(kActions, [&](const engine::InputAction* a) { return in.actionDown(*a); }))
            ControlsMobile = false;
    }
    // Following the player reads both sources, so a switch never drops a
    // control still held on the other one, nor the press that switched.
    const auto down = [&](int i) {
        return (keys && in.actionDown(*kActions[i])) || (buttons && in.buttonDown(kButtons[i]));
    };
    // The punch flags are true just for the frame of the press, while SpaceBar and PunchHeld below
    // stay true as long as a control is held.
    Z = down(0);
    X = down(1);
    N = down(2);
    M = down(3);
    const auto held = [&](int i) {
        return (keys && in.action(*kActions[i])) || (buttons && in.button(kButtons[i]));
    };
    SpaceBar = held(4);
    PunchHeld = held(0) || held(1) || held(2) || held(3);
}

void ControlsManager::Clear() {
    Z = X = N = M = SpaceBar = PunchHeld = false;
}

bool ControlsManager::Paused(const engine::World& world) {
    const ControlsManager* controls = Instance(world);
    return controls && controls->paused;
}

ControlsManager* ControlsManager::For(const engine::Component& reader) {
    ControlsManager* controls = Instance(reader.world());
    // A sampler that is being destroyed counts as missing, so no reader is handed a pointer that
    // is about to go.
    if (!controls || controls->isDestroying())
        reader.sceneError("ControlsManager", "the scene has no ControlsManager; input is not read");
    return controls && !controls->isDestroying() ? controls : nullptr;
}
