/*
 * Runs the tutorial lesson frame by frame: it picks the panel of the device in use, then turns the
 * pressed controls into steps. Punches go through Token, which also feeds the combo, and the block
 * goes straight to Tick. Tick is where a step gets marked during play, so the finish is detected
 * there.
 */
#include "menus/TutorialSteps.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "fighter/FightActions.h"

void TutorialSteps::describe(engine::TypeBuilder<TutorialSteps>& t) {
    t.section("TUTORIAL");
    t.field("animator", &TutorialSteps::animator);
    t.field("ui_keys", &TutorialSteps::ui_keys);
    t.field("ui_touch", &TutorialSteps::ui_touch);
    t.field("ui_pad", &TutorialSteps::ui_pad);
    t.field("ui_ticks", &TutorialSteps::ui_ticks);
    t.field("combo", &TutorialSteps::combo);
    t.field("completed", &TutorialSteps::completed);
    t.field("returning", &TutorialSteps::returning);
    t.runtime("device", &TutorialSteps::device);
    t.runtime("entered", &TutorialSteps::entered);
    t.runtime("done", &TutorialSteps::done);
    t.animatorContract(
        "animator", &TutorialSteps::animator,
        {"Fists.Idle", "Fists.HL", "Fists.LL", "Fists.LR", "Fists.HR", "Fists.Block"});
}

namespace {

// The same five controls twice, as actions for keyboard and gamepad and as button names for touch,
// so that FollowDevice can tell which device is pressing them.
constexpr const engine::InputAction* kControls[] = {
    &FightActions::PunchHighLeft, &FightActions::PunchLowLeft, &FightActions::PunchLowRight,
    &FightActions::PunchHighRight, &FightActions::Block};
constexpr const char* kTouch[] = {"HPLeft", "LPLeft", "LPRight", "HPRight", "SpaceBar"};

}  // namespace

void TutorialSteps::onStart() {
    // The starting guess until a control is pressed; without a controls manager the device keeps
    // its default, Keys.
    if (ControlsManager* controls = ControlsManager::For(*this))
        device = controls->ControlsMobile ? Device::Touch : Device::Keys;
    ShowDevice();
    for (int i = 0; i < StepCount; ++i)
        if (i < static_cast<int>(ui_ticks.size()))
            if (engine::SceneObject* tick = ui_ticks[i].get()) tick->setActive(IsDone(i));
    if (world().settings().getInt(kDoneKey, 0) == 1) returning.invoke();
}

void TutorialSteps::FollowDevice() {
    const engine::Input& in = world().input();
    Device now = device;
    bool pad = false, keys = false, touch = false;
    for (const engine::InputAction* a : kControls) {
        pad = pad || in.actionDown(*a, engine::InputDevice::Pad);
        keys = keys || in.actionDown(*a, engine::InputDevice::Keyboard);
    }
    for (const char* b : kTouch) touch = touch || in.buttonDown(b);
    // Touch wins over the pad and the pad over the keys when several are down in one frame. With
    // nothing down the last device stays, so the panel doesn't flicker between presses.
    if (touch)
        now = Device::Touch;
    else if (pad)
        now = Device::Pad;
    else if (keys)
        now = Device::Keys;
    if (now != device) {
        device = now;
        ShowDevice();
    }
}

void TutorialSteps::ShowDevice() {
    if (auto* o = ui_keys.get()) o->setActive(device == Device::Keys);
    if (auto* o = ui_touch.get()) o->setActive(device == Device::Touch);
    if (auto* o = ui_pad.get()) o->setActive(device == Device::Pad);
}

void TutorialSteps::onUpdate() {
    // Runs before the check for a controls manager, so the panel follows the device even when
    // there is none.
    FollowDevice();
    ControlsManager* controls = ControlsManager::Instance(world());
    if (!controls) return;
    if (controls->Z) Token(HighLeft, "HL");
    if (controls->X) Token(LowLeft, "LL");
    if (controls->N) Token(LowRight, "LR");
    if (controls->M) Token(HighRight, "HR");
    // The block animation plays only the first time, unlike the punches, which animate on every
    // press.
    if (controls->SpaceBar && !IsDone(Block)) {
        Tick(Block);
        if (auto* a = animator.get()) a->play("Fists.Block");
    }
}

bool TutorialSteps::PunchesDone() const {
    return IsDone(HighLeft) && IsDone(LowLeft) && IsDone(LowRight) && IsDone(HighRight);
}

void TutorialSteps::Token(int step, const char* token) {
    // The combo is practised after the four punches: their own steps, done
    // in order, spell the kick.
    const bool practising = PunchesDone();
    // The flag above is read before this call, so the press that completes the fourth punch isn't
    // yet part of the combo.
    Tick(step);
    if (auto* a = animator.get()) a->play(std::string("Fists.") + token);
    if (!practising) return;
    entered += token;
    // Keeps only the last combo.size() characters, so a wrong start needs no reset. For "HLLLLR",
    // the presses HL, HL, LL, LR build "HLHLLLLR", which is cut to "HLLLLR" and matches.
    if (entered.size() > combo.size()) entered.erase(0, entered.size() - combo.size());
    if (!combo.empty() && entered == combo) Tick(Combo);
}

void TutorialSteps::Tick(int step) {
    // Repeated steps stop here, so `completed` is raised once, by the step that fills the last of
    // the six bits (done == 63).
    if (IsDone(step)) return;
    done |= 1 << step;
    if (step < static_cast<int>(ui_ticks.size()))
        if (engine::SceneObject* tick = ui_ticks[step].get()) tick->setActive(true);
    if (!Complete()) return;
    world().settings().setInt(kDoneKey, 1);
    completed.invoke();
}
