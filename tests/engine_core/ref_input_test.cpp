#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

class Marker : public engine::Component {
    BB_COMPONENT(Marker)
};

TEST(Ref, EmptiesWhenItsTargetOrItsSceneGoes) {
    engine::World world;
    engine::SceneObject& a = world.createObject("A");
    engine::Ref<Marker> comp(a.addComponent<Marker>());
    engine::Ref<engine::Component> base = comp;
    EXPECT_EQ(base.as<Marker>(), comp);
    world.replaceActiveScene(std::make_unique<engine::Scene>("B"));
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    EXPECT_TRUE(comp == nullptr);
    // A new object reusing the slot is not mistaken for the old one.
    engine::SceneObject& b = world.createObject("B");
    b.addComponent<Marker>();
    EXPECT_FALSE(comp);
}

TEST(Input, WentDownLastsOneFrameAndHeldLastsUntilRelease) {
    engine::World world;
    auto& in = world.input();
    in.pressKey("Z");
    in.pressButton("SpaceBar");
    // Events arrive between frames; step clears only the previous frame's flags.
    world.step(1.0 / 60);
    // step's beginFrame ran before the presses were seen this frame, so press again inside a frame:
    in.pressKey("X");
    in.releaseKey("X");
    EXPECT_TRUE(in.keyDown("X")) << "a tap inside one frame still counts as went down";
    EXPECT_FALSE(in.key("X"));
    EXPECT_TRUE(in.key("Z"));
    world.step(1.0 / 60);
    EXPECT_FALSE(in.keyDown("Z")) << "holding gives one went-down only";
    EXPECT_TRUE(in.key("Z"));
    EXPECT_TRUE(in.button("SpaceBar"));
    in.releaseButton("SpaceBar");
    EXPECT_FALSE(in.button("SpaceBar"));
    in.pressKey("Z");
    EXPECT_FALSE(in.keyDown("Z")) << "pressing a held key again is no new press";

    // Releasing what is not held, twice, or all at once never loses a key
    // that is still held.
    in.releaseKey("Q");
    in.releaseKey("X");
    EXPECT_TRUE(in.key("Z"));
    in.releaseAll();
    in.releaseKey("Z");
    EXPECT_FALSE(in.key("Z"));
    in.pressKey("X");
    in.pressKey("Z");
    in.releaseKey("X");
    EXPECT_TRUE(in.key("Z"));
    in.pressButton("SpaceBar");
    in.releaseAll();
    in.releaseButton("SpaceBar");
    in.pressButton("HPLeft");
    EXPECT_TRUE(in.button("HPLeft"));
    EXPECT_TRUE(in.buttonDown("HPLeft"));
}

}  // namespace
