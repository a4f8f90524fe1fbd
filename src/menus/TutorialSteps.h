#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_event.h"

// The tutorial's lesson. It shows the controls of the device in use (keys,
// touch buttons or gamepad), ticks off each of the four punches, the block
// and one power combo as the player does them (read from the scene's
// ControlsManager; the combo counts once the four punches are ticked), then
// raises `completed` (the scene offers the training round).
// Completing it is stored under "TutorialDone": from then on `returning`
// is raised on the first frame (the scene shows and focuses Skip at once).
class TutorialSteps : public engine::Component {
    BB_COMPONENT(TutorialSteps)
public:
    enum class Device { Keys, Touch, Pad };
    // The steps, in the order of `ui_ticks`.
    enum Step { HighLeft, LowLeft, LowRight, HighRight, Block, Combo, StepCount };

    // The practice fists: "Fists.<token>" for each punch and "Fists.Block".
    engine::Ref<engine::Animator> animator;
    // The controls shown for each device; only the one in use is shown.
    engine::Ref<engine::SceneObject> ui_keys;
    engine::Ref<engine::SceneObject> ui_touch;
    engine::Ref<engine::SceneObject> ui_pad;
    // One tick per step, in step order; shown when the step is done.
    std::vector<engine::Ref<engine::SceneObject>> ui_ticks;
    // The power combo to enter, as tokens ("HLLLLR": the kick).
    std::string combo = "HLLLLR";
    engine::SceneEvent completed;
    engine::SceneEvent returning;

    Device device = Device::Keys;
    std::string entered;  // the last tokens since the four punches, as many as `combo` has
    int done = 0;         // bit i: step i is done

    static constexpr const char* kDoneKey = "TutorialDone";

    bool IsDone(int step) const { return (done >> step) & 1; }
    bool Complete() const { return done == (1 << StepCount) - 1; }
    bool PunchesDone() const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void FollowDevice();
    void ShowDevice();
    void Token(int step, const char* token);
    void Tick(int step);
};

BB_ENUM_NAMES(TutorialSteps::Device, "Keys", "Touch", "Pad");
