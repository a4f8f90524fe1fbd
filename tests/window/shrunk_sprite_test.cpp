// A sprite held smaller than it was made (a pose after its pop) is made
// again at the size it shows, and that one copy replaces both the large
// image and its shrunk copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "support/temp_folder.h"
#include "window/small_window.h"

namespace {

using ShrunkSpriteTest = TempFolderTest;

TEST_F(ShrunkSpriteTest, ASpriteHeldSmallerIsMadeAgainAtThatSizeAlone) {
    engine::Sprite sprite;
    sprite.file = write("pose.svg",
                        "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>"
                        "<rect width='1000' height='1000' fill='#ff0000'/></svg>")
                      .string();
    sprite.size = {1000, 1000};
    SmallWindow w;
    ASSERT_TRUE(w.sdl) << SDL_GetError();
    w.renderer->setSoftwareTarget([&w] { return w.surface; });
    engine::DrawList list;
    list.camera.background = {0, 0, 1, 1};
    engine::DrawItem item;
    item.sprite = &sprite;
    item.size = sprite.worldSize();  // 100 window pixels
    list.items = {item};
    w.renderer->render(list);
    ASSERT_EQ(w.renderer->textureBytes(), 100u * 100u * 4u);

    list.items[0].size = sprite.worldSize() / 2.0f;  // 50 window pixels, from now on
    // With no workers the frame's owner makes what was asked ahead, as a page does.
    for (int i = 0; i < 6; ++i) {
        w.renderer->render(list);
        w.renderer->rasterizeFor(1.0);
    }
    EXPECT_EQ(w.renderer->textureBytes(), 50u * 50u * 4u);
    EXPECT_EQ(w.at(96, 54), 0xFF0000u);
    EXPECT_EQ(w.at(96 + 30, 54), 0x0000FFu) << "drawn at the smaller size";
}

}  // namespace
