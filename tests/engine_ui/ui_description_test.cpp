/*
 * Calls UI operations by name, as scene events do, and checks their effect on the components.
 */
#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "engine/ui/ui_types.h"
#include "ui_fixture.h"

namespace {

// Scene events and buttons reach UI components by operation name.
TEST(UiDescriptions, OperationsReachableFromSceneEvents) {
    // Operation names are looked up among the registered types, so this comes before the calls.
    engine::registerUiTypes(engine::TypeRegistry::global());
    engine::World world;
    auto& canvas = uitest::makeCanvas(world, "Canvas");
    auto& receiver = canvas.addComponent<engine::PointerReceiver>();
    auto& bar = uitest::makeElement(world, canvas, "Bar", {0, 0}, {10, 10});
    auto& image = bar.addComponent<engine::UIImage>();
    auto& text = bar.addComponent<engine::UIText>();
    uitest::CountedButton b;
    uitest::makeButton(world, canvas, "Play", {0, 0}, {10, 10}, b);
    world.step(uitest::kFrame);

    std::string error;
    // 1.5 is above the full mark, so the operation has to clamp it to 1 just as setFillAmount
    // does.
    const engine::Value fill[] = {1.5};
    // With a null component, the operation name picks the target among those on the object: bar
    // carries an image and a text, and each call reaches the right one.
    EXPECT_TRUE(engine::SceneEvent::call(bar, nullptr, "SetFillAmount", fill, error)) << error;
    EXPECT_EQ(image.fillAmount, 1.0f);
    const engine::Value hits[] = {std::string("x2 hits")};
    EXPECT_TRUE(engine::SceneEvent::call(bar, nullptr, "SetText", hits, error)) << error;
    EXPECT_EQ(text.text, "x2 hits");
    EXPECT_TRUE(engine::SceneEvent::call(b.button->object(), nullptr, "Click", {}, error)) << error;
    EXPECT_EQ(b.clicks, 1);
    const engine::Value off[] = {false};
    // Here the receiver is passed explicitly as the target.
    EXPECT_TRUE(engine::SceneEvent::call(canvas, &receiver, "SetEnabled", off, error)) << error;
    EXPECT_FALSE(receiver.enabled());
    // The call still returns true: the operation was found and run, even though the button refused
    // the click.
    EXPECT_TRUE(engine::SceneEvent::call(b.button->object(), nullptr, "Click", {}, error)) << error;
    EXPECT_EQ(b.clicks, 1) << "the locked canvas refuses the click";
}

}  // namespace
