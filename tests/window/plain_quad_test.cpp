#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "window/small_window.h"

namespace {

// An overlay quad without an image, in canvas pixels (y up).
engine::DrawItem plainQuad(glm::vec2 centre, glm::vec2 size, engine::Color color, float angle) {
    engine::DrawItem item;
    item.transform = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)), angle,
                                 glm::vec3(0, 0, 1));
    item.size = size;
    item.color = color;
    return item;
}

TEST(PlainQuad, ABlendedQuadCoversItsBoxAndNothingElse) {
    SmallWindow w;
    ASSERT_TRUE(w.sdl) << SDL_GetError();
    for (const float angle : {0.0f, 3.14159265f}) {  // upright, and turned half a turn
        SCOPED_TRACE(angle);
        engine::DrawList list;
        list.camera.background = {0.0f, 0.0f, 1.0f, 1.0f};
        // Half-clear red over the left half of the canvas's lower half.
        list.overlay.push_back(plainQuad({480, 270}, {960, 540}, {1.0f, 0.0f, 0.0f, 0.5f}, angle));
        w.renderer->render(list);
        const std::uint32_t blended = w.at(20, 80), blue = w.at(150, 80), top = w.at(20, 20);
        // Half red over blue, within a step of rounding.
        EXPECT_NEAR(static_cast<int>(blended >> 16 & 0xFF), 128, 2);
        EXPECT_EQ(blended >> 8 & 0xFF, 0u);
        EXPECT_NEAR(static_cast<int>(blended & 0xFF), 127, 2);
        EXPECT_EQ(blue, 0x0000FFu);
        EXPECT_EQ(top, 0x0000FFu);
    }
}

}  // namespace
