#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"

class Health;

// The tutorial's training round, over a real fight against a held-back boss
// (the scene's values make him slow and weak). It teaches one step at a
// time, showing that step's instruction and ticking it when done:
//   Block     a blow blocked (on the wind-up);
//   Power     a power that lands on the boss;
//   Rage      the fighter's rage used (the bar is filled for the player);
//   Fatality  the fatality code entered (the boss is sent to finish-him).
// Skip (the button, Enter or the pad's Back) passes the step in play; not
// while the fight is paused.
// Until the last step neither side can finish the other: the fighter is
// kept above `healthFloor` of its health (and above one of his blows), the
// boss above `bossFloor`.
// Once every step is passed it raises `completed`, and `finished`
// `endDelay` seconds later (or at the next skip press).
class TrainingSteps : public engine::Component {
    BB_COMPONENT(TrainingSteps)
public:
    enum Step { Block, Power, Rage, Fatality, StepCount };

    engine::Ref<Health> playerHealth;
    float healthFloor = 0.3f;  // of the fighter's starting health
    float bossFloor = 0.4f;    // of the boss's starting health
    float rageFill = 100;      // rage given at the rage step: the fighter's full bar
    // One instruction and one tick per step, in step order; only the
    // instruction of the step in play is shown.
    std::vector<engine::Ref<engine::SceneObject>> ui_steps;
    std::vector<engine::Ref<engine::SceneObject>> ui_ticks;
    engine::Ref<engine::SceneObject> ui_skip;  // hidden once the round is over
    float endDelay = 6;                        // seconds from the last tick to `finished`
    engine::SceneEvent completed;
    engine::SceneEvent finished;

    int step = 0;     // the step in play; StepCount once all are passed
    int done = 0;     // bit i: step i was done
    int skipped = 0;  // bit i: step i was skipped

    bool IsDone(int s) const { return (done >> s) & 1; }
    bool IsSkipped(int s) const { return (skipped >> s) & 1; }
    bool Complete() const { return step >= StepCount; }
    // Passes the step in play; once the round is over, ends it at once.
    void Skip();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void Begin(int s);
    void Pass(bool byDoing);
    void Finish();
    void HoldBack();
    bool Watch();
    engine::Routine EndAfterDelay();

    float playerStart_ = 0;  // health at the start
    float bossStart_ = 0;
    float playerLast_ = 0;  // health last frame
    float bossLast_ = 0;
    bool finishHimSeen_ = false;
    bool pausedLastFrame_ = false;
    bool finished_ = false;
};
