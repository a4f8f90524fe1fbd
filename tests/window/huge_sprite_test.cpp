#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "support/temp_folder.h"
#include "window/small_window.h"

namespace {

using HugeSpriteTest = TempFolderTest;

// An object's scale of 1e9 (within what content may set) put the turned
// and scaled blit's pixel bounds past what an int holds: undefined, and on
// this machine nothing drawn. Whatever its size, a sprite over the view
// covers it; one far outside it draws nothing.
TEST_F(HugeSpriteTest, AHugeSpriteCoversTheViewAndAFarOneDrawsNothing) {
    engine::Sprite red;
    red.file = write("red.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<rect width='100' height='100' fill='#ff0000'/></svg>")
                   .string();
    red.size = {100, 100};
    struct Case {
        const char* what;
        glm::vec2 position;  // world units
        float angle, scale;
        std::uint32_t seen;  // every pixel of the window
    };
    const Case cases[] = {
        {"scaled 1e9", {0, 0}, 0, 1e9f, 0xFF0000u},
        {"scaled 1e9 and turned", {0, 0}, 0.5f, 1e9f, 0xFF0000u},
        {"a billion units away", {1e9f, 0}, 0.5f, 1, 0x0000FFu},
    };
    for (const auto& c : cases) {
        SmallWindow w;
        ASSERT_TRUE(w.sdl) << SDL_GetError();
        w.renderer->setSoftwareTarget([&w] { return w.surface; });
        engine::DrawList list;
        list.camera.background = {0, 0, 1, 1};
        engine::DrawItem item;
        item.sprite = &red;
        item.size = red.worldSize();
        item.transform =
            glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(c.position, 0.0f)),
                                   c.angle, glm::vec3(0, 0, 1)),
                       glm::vec3(c.scale, c.scale, 1));
        list.items.push_back(item);
        w.renderer->render(list);
        int wrong = 0;
        for (int y = 0; y < w.surface->h; ++y)
            for (int x = 0; x < w.surface->w; ++x) wrong += w.at(x, y) != c.seen;
        EXPECT_EQ(wrong, 0) << c.what << ": e.g. " << std::hex << w.at(96, 54);
    }
}

}  // namespace
