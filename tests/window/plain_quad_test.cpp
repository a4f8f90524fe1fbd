#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/sprite_rasterizer.h"
#include "engine/render/draw_list.h"

namespace {

// A 192×108 window (a tenth of the design frame) drawn by SDL's software
// renderer, as under the dummy video driver.
struct SmallWindow {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 192, 108, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<backend::SdlRenderer> renderer = std::make_unique<backend::SdlRenderer>(
        sdl, std::make_unique<backend::SpriteRasterizer>(0, 1u << 20));
    ~SmallWindow() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] &
               0xFFFFFFu;
    }
};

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
