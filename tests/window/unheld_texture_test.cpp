// A scene left behind gives its textures back: an image no scene holds any
// more goes once it has gone undrawn for a while, one still held only after
// a longer while, and a dropped one comes back when drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/sprite_rasterizer.h"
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

TEST_F(UnheldTextureTest, UndrawnImagesAreDroppedUnheldFirstAndComeBackWhenDrawn) {
    const auto svg = [](const char* fill) {
        return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") +
               "<rect width='100' height='100' fill='" + fill + "'/></svg>";
    };
    engine::World world;
    auto& store = world.system<engine::AssetStore>();
    auto kept =
        store.put<engine::Sprite>("kept.svg", squareSprite(write("kept.svg", svg("#00ff00"))));
    auto left =
        store.put<engine::Sprite>("left.svg", squareSprite(write("left.svg", svg("#ff0000"))));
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
    auto undrawn = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.renderer->dropUnheld(world);
            w.renderer->render(none);
        }
    };
    undrawn(60);
    EXPECT_EQ(w.renderer->textureBytes(), bothBytes) << "dropped while its scene may still fade";
    undrawn(140);
    EXPECT_EQ(w.renderer->textureBytes(), bothBytes / 2) << "the held one stays, the other goes";
    undrawn(200);
    EXPECT_EQ(w.renderer->textureBytes(), 0u) << "a held one not shown for long goes too";

    engine::DrawList again;
    again.camera.background = {0, 0, 1, 1};
    again.items = {itemOf(leftSprite)};
    w.renderer->render(again);
    EXPECT_EQ(w.at(96, 54), 0xFF0000u) << "a dropped image is drawn again";
    EXPECT_EQ(w.renderer->textureBytes(), bothBytes / 2);
}

}  // namespace

// Held but not shown: a small sprite (a pose) is made ahead, one over much
// of the window (a flash) only once it is shown.
TEST_F(UnheldTextureTest, HiddenWindowSizedOverlaysAreNotMadeAhead) {
    engine::World world;
    auto& store = world.system<engine::AssetStore>();
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";
    auto pose = squareSprite(write("pose.svg", svg));
    auto flash = squareSprite(write("flash.svg", svg));
    flash->size = {1920, 1080};
    store.put<engine::Sprite>("pose.svg", pose);
    store.put<engine::Sprite>("flash.svg", flash);
    backend::SpriteRasterizer rasterizer(0, 0);
    backend::SdlRenderer::prepare(world, rasterizer, 1280, 720);
    EXPECT_GT(rasterizer.requestedScale(pose->file), 0.0f);
    EXPECT_EQ(rasterizer.requestedScale(flash->file), 0.0f);
}
