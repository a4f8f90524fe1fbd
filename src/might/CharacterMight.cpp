/*
 * Drives the figure of a might match and its power meter. Each frame gathers taps or a held punch;
 * the fixed step turns them into meter units and drains the meter, and the next frame derives the
 * fraction `mightfield` from it. A strike compares that fraction with `mightlimited` and ends in
 * Broke or Failed. Both set the state to Finish, after which input, meter and further strikes are
 * ignored until StartMight sets it back to Idle.
 */
#include "might/CharacterMight.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/ControlsManager.h"
#include "might/MightGameManager.h"
#include "might/MightProgress.h"
#include "presentation/CameraManager.h"
#include "settings/GameSettings.h"

void CharacterMight::describe(engine::TypeBuilder<CharacterMight>& t) {
    t.section("ANIMATION");
    t.required("animator", &CharacterMight::animator, "the figure does not move");
    t.section("METER");
    t.runtime("playerMightState", &CharacterMight::playerMightState);
    t.runtime("mightfield", &CharacterMight::mightfield);
    t.runtime("pullmeter", &CharacterMight::pullmeter);
    t.runtime("currentpullremove", &CharacterMight::currentpullremove).unit("meter units/s");
    t.field("pullremovemin", &CharacterMight::pullremovemin).unit("meter units/s");
    t.field("pullremovemax", &CharacterMight::pullremovemax).unit("meter units/s");
    t.field("pullmeterforce", &CharacterMight::pullmeterforce).unit("meter units/s");
    t.field("mightlimited", &CharacterMight::mightlimited);
    t.field("assistFill", &CharacterMight::assistFill).unit("meter units/s");
    t.runtime("assisted", &CharacterMight::assisted);
    t.section("AUDIO");
    t.field("audioSource", &CharacterMight::audioSource);
    t.field("sfx_might_breaking", &CharacterMight::sfx_might_breaking);
    t.field("sfx_might_failed", &CharacterMight::sfx_might_failed);
    t.operation("StartMight", &CharacterMight::StartMight);
    t.operation("CheckBroke", &CharacterMight::CheckBroke);
    t.animatorContract("animator", &CharacterMight::animator,
                       {"Might.Might_Idle", "Might.Broke", "Might.Might_Failed"}, {"MightLerp"});
}

namespace {
// The animator layer that the figure's own states are cross-faded on.
constexpr int kFigureLayer = 1;

// Does nothing without a camera manager or its animator, so a match can end without a camera
// reaction.
void CameraCrossFade(const engine::World& world, const char* state) {
    CameraManager* camera = CameraManager::Instance(world);
    if (camera && camera->animator) camera->animator->crossFade(state, 0.0f);
}
}  // namespace

void CharacterMight::onCreate() {
    if (ControlsManager* controls = ControlsManager::For(*this)) controls->Clear();
    StartMight();
}

// Resets only the state and the animation; the meter and the `assisted` mark keep their values.
void CharacterMight::StartMight() {
    playerMightState = PlayerMightState::Idle;
    if (animator) animator->crossFade("Might_Idle", 0.0f, kFigureLayer);
}

void CharacterMight::onFixedUpdate() {
    if (playerMightState == PlayerMightState::Finish) return;
    // Idle is assumed anew on every step and replaced by Loading below when there is input, so the
    // state shows whether this step was fed.
    playerMightState = PlayerMightState::Idle;
    const float dt = time().fixedDeltaTime();
    // The drain grows with the fill, which makes the top of the meter the hardest to hold;
    // pullremovemin is the floor that still empties a nearly empty meter.
    currentpullremove = std::max(mightfield * pullremovemax, pullremovemin);
    pullmeter -= currentpullremove * dt;
    if (assistHeld_) {
        playerMightState = PlayerMightState::Loading;
        pullmeter += assistFill * dt;
    } else if (pendingTaps_ > 0) {
        playerMightState = PlayerMightState::Loading;
        // A tap is worth pullmeterforce for one fixed step. Taps of several frames between two
        // steps are multiplied in: three waiting taps add three times that amount.
        pullmeter += pullmeterforce * dt * static_cast<float>(pendingTaps_);
    }
    // Cleared after one step, so when several fixed steps run in a row a tap counts in the first
    // only.
    pendingTaps_ = 0;
    // Bounds the meter after drain and gain are both applied, so neither an overshoot nor a debt
    // is carried into the next step.
    pullmeter = std::clamp(pullmeter, 0.0f, kFullMeter);
}

void CharacterMight::onUpdate() {
    if (playerMightState == PlayerMightState::Finish) return;
    ControlsManager* controls = ControlsManager::For(*this);
    // One tap per frame however many controls went down together; none while
    // paused, or they would all land at once on resume. Nor a strike: the
    // block key under the pause panel would end the match behind it.
    const bool live = controls && time().timeScale() > 0;
    const bool assist = GameSettings::Of(world()).Get(MightProgress::kAssistSetting) == 1;
    // Recomputed every frame, so releasing the punch, pausing or switching the setting off ends
    // the hold. While assist is on, taps are not counted at all.
    assistHeld_ = live && assist && controls->PunchHeld;
    // Set on the first assisted hold and not cleared in this class, so one use marks the attempt.
    if (assistHeld_) assisted = true;
    if (live && !assist && (controls->Z || controls->X || controls->N || controls->M))
        ++pendingTaps_;
    mightfield = std::min(pullmeter / kFullMeter, 1.0f);
    if (animator) animator->setFloat("MightLerp", mightfield);
    // Comes after mightfield is refreshed, so the strike is judged by the value just sent to the
    // animator.
    if (live && controls->SpaceBar) CheckBroke();
}

void CharacterMight::CheckBroke() {
    // Reaching the limit exactly counts as a break: with mightlimited at 0.35, a fraction of 0.35
    // wins.
    if (mightfield >= mightlimited)
        Broke();
    else
        Failed();
}

void CharacterMight::Broke() {
    // CheckBroke can also be called as an operation, so this guard keeps a second strike from
    // reporting another result to the match.
    if (playerMightState == PlayerMightState::Finish) return;
    object().setParent(nullptr, true);
    // Set before the match is told, so a strike arriving during Win() would be turned away by the
    // guard above.
    playerMightState = PlayerMightState::Finish;
    if (animator) animator->crossFade("Broke", 0.05f, kFigureLayer);
    if (audioSource && sfx_might_breaking) audioSource->playOneShot(sfx_might_breaking);
    CameraCrossFade(world(), "Might_Broke");
    if (MightGameManager* match = MightGameManager::Instance(world())) match->Win();
}

void CharacterMight::Failed() {
    if (playerMightState == PlayerMightState::Finish) return;
    playerMightState = PlayerMightState::Finish;
    object().setParent(nullptr, true);
    if (animator) animator->crossFade("Might_Failed", 0.1f, kFigureLayer);
    if (audioSource && sfx_might_failed) audioSource->playOneShot(sfx_might_failed);
    CameraCrossFade(world(), "Might_Lose");
    if (MightGameManager* match = MightGameManager::Instance(world())) match->Lose();
    // Started last; the loss is already reported, and only the camera shake waits for the
    // animation.
    startRoutine(FailedAnim());
}

engine::Routine CharacterMight::FailedAnim() {
    co_await engine::Seconds(0.7);
    // The camera manager is looked up after the wait, not before it, so no pointer is held across
    // the 0.7 seconds.
    if (CameraManager* camera = CameraManager::Instance(world())) camera->Shake(10);
}
