// A scene left behind gives its textures back: an image no scene holds any
// more goes once it has gone undrawn for a while, one still held stays
// however long it is not drawn, and a dropped one comes back when drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "support/temp_folder.h"
#include "window/small_window.h"

namespace {

using UnheldTextureTest = TempFolderTest;

std::shared_ptr<engine::Sprite> squareSprite(const std::filesystem::path& file) {
    auto s = std::make_shared<engine::Sprite>();
    s->file = file.string();
    s->size = {100, 100};
    return s;
}

engine::DrawItem itemOf(const engine::Sprite& sprite) {
    engine::DrawItem item;
    item.sprite = &sprite;
    item.size = sprite.worldSize();
    return item;
}

TEST_F(UnheldTextureTest, OnlyImagesNoSceneHoldsAreDroppedAndTheyComeBackWhenDrawn) {
    const auto svg = [](const char* fill) {
        return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") +
               "<rect width='100' height='100' fill='" + fill + "'/></svg>";
    };
    engine::World world;
    auto& store = world.system<engine::AssetStore>();
    auto kept = store.put<engine::Sprite>("kept.svg", squareSprite(write("kept.svg", svg("#00ff00"))));
    auto left = store.put<engine::Sprite>("left.svg", squareSprite(write("left.svg", svg("#ff0000"))));
    const engine::Sprite& leftSprite = *left;  // the store still holds it

    SmallWindow w;
    ASSERT_TRUE(w.sdl) << SDL_GetError();
    w.renderer->setSoftwareTarget([&w] { return w.surface; });
    engine::DrawList both;
    both.camera.background = {0, 0, 1, 1};
    both.items = {itemOf(*kept), itemOf(leftSprite)};
    w.renderer->render(both);
    const std::uint64_t bothBytes = w.renderer->textureBytes();
    ASSERT_GT(bothBytes, 0u);

    left = {};  // its scene is gone
    engine::DrawList none;
    none.camera.background = {0, 0, 1, 1};
    for (int i = 0; i < 60; ++i) {
        w.renderer->dropUnheld(world);
        w.renderer->render(none);
    }
    EXPECT_EQ(w.renderer->textureBytes(), bothBytes) << "dropped while its scene may still fade";
    for (int i = 0; i < 300; ++i) {
        w.renderer->dropUnheld(world);
        w.renderer->render(none);
    }
    EXPECT_EQ(w.renderer->textureBytes(), bothBytes / 2) << "the held one stays, the other goes";

    engine::DrawList again;
    again.camera.background = {0, 0, 1, 1};
    again.items = {itemOf(leftSprite)};
    w.renderer->render(again);
    EXPECT_EQ(w.at(96, 54), 0xFF0000u) << "a dropped image is drawn again";
    EXPECT_EQ(w.renderer->textureBytes(), bothBytes);
}

}  // namespace
