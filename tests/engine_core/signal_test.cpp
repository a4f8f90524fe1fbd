/*
 * Checks which listeners a signal reaches as values are raised, as one listener is destroyed and
 * as another is forgotten, and the order in which a scene event works. The listener component
 * records each value it hears and can add itself again from inside a raise, so its record shows
 * which entries ran. The entry count shows when dead entries are dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_event.h"
#include "engine/core/signal.h"
#include "engine/core/world.h"

// Outside the unnamed namespace: its describe is never called here.
class SignalListener : public engine::Component {
    BB_COMPONENT(SignalListener)
public:
    std::vector<int> heard;
    engine::Signal<int>* relisten = nullptr;  // listens again while it hears
    void Hear(int v) {
        heard.push_back(v);
        if (relisten) {
            relisten->listen(*this, &SignalListener::Hear);
            // Cleared after one use: if it stayed set, each value heard would add one more entry
            // and the counts below would not hold.
            relisten = nullptr;
        }
    }
};
void SignalListener::describe(engine::TypeBuilder<SignalListener>&) {}

namespace {

TEST(Signal, ComponentListenersAreWeakAndFunctionsLastTheSignalsLife) {
    engine::World world;
    auto& a = world.createObject("A").addComponent<SignalListener>();
    engine::SceneObject& bObject = world.createObject("B");
    auto& b = bObject.addComponent<SignalListener>();
    engine::Signal<int> hit;
    std::vector<int> plain;
    hit.listen(a, &SignalListener::Hear);
    hit.listen(b, &SignalListener::Hear);
    hit.listen([&](int v) { plain.push_back(v); });
    hit.raise(1);

    // One added during a raise hears the next one, not this one.
    a.relisten = &hit;
    hit.raise(2);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 2}));
    hit.raise(3);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 2, 3, 3}));

    // A destroyed listener is skipped, and its entry goes at the next listen.
    world.destroy(bObject);
    world.step(1.0 / 60);
    hit.raise(4);
    EXPECT_EQ(plain, (std::vector<int>{1, 2, 3, 4}));
    // Raise 4 skipped b but dropped nothing: a's two entries, b's dead one and the function make
    // four.
    EXPECT_EQ(hit.entries(), 4u);
    hit.forget(a);
    EXPECT_EQ(hit.entries(), 1u) << "a's two entries and b's gone, the function kept";
    hit.raise(5);
    EXPECT_EQ(plain.back(), 5);
}

TEST(Signal, SceneEventListenersRunAfterTheScenesCalls) {
    engine::World world;
    engine::SceneObject& target = world.createObject("Target");
    engine::SceneEvent clicked;
    clicked.addCall({engine::Ref<engine::SceneObject>(target), {}, false, "SetActive", {false}});
    // Starts as true so that a listener that never ran fails the check too.
    bool activeWhenHeard = true;
    clicked.listen([&] { activeWhenHeard = target.activeSelf(); });
    EXPECT_FALSE(clicked.empty());
    clicked.invoke();
    EXPECT_FALSE(activeWhenHeard);
    clicked.clear();
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
