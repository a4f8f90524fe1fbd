/*
 * Queues one fixed list of fills and textured quads on two compositors, one given 1 thread and the
 * other 4, and runs each onto a surface of its own. The draw calls take no surface, so pixels
 * appear only in run(). The two surfaces must then match exactly, with no tolerance for rounding.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend/sdl/affine_blit.h"
#include "backend/sdl/software_compositor.h"

namespace {

using backend::PixelView;
using backend::SoftwareCompositor;
using Quad = std::array<SDL_FPoint, 4>;

constexpr int kW = 320, kH = 240;  // enough pixels to be shared between threads

struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ~Surface() { SDL_FreeSurface(s); }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kH; ++y) {
            // pitch counts bytes, so the row is found on a byte pointer; copying kW pixels leaves
            // out any padding.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            out.insert(out.end(), row, row + kW);
        }
        return out;
    }
};

// Overlapping draws of every kind, in an order that matters: a frame drawn
// in bands by several threads must be the one a single thread draws.
TEST(SoftwareCompositor, ThreadsDrawTheFrameOneThreadDraws) {
    std::vector<std::uint32_t> img(37 * 23);
    // Two pixels in three are forced opaque; the others keep the pattern's own top byte as alpha,
    // so pixel 0 is fully clear.
    for (std::size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<std::uint32_t>((i * 2654435761u) >> 3) | (i % 3 ? 0xFF000000u : 0);
    const PixelView view{reinterpret_cast<const std::uint8_t*>(img.data()), 37 * 4, 37, 23};
    const SDL_Rect all{0, 0, kW, kH};
    auto draw = [&](SoftwareCompositor& c) {
        c.fill(all, {20, 30, 40, 255});
        c.blit(view, 0, 0, 1, 1, Quad{{{10, 200}, {300, 190}, {310, 20}, {20, 10}}},
               {255, 255, 255, 255}, all, false);
        c.fill({50, 40, 200, 150}, {200, 10, 10, 100});
        // 37 by 23 pixels, the image's own size, unlike the stretched quad before it.
        c.blit(view, 0, 0, 1, 1, Quad{{{100, 123}, {137, 123}, {137, 100}, {100, 100}}},
               {90, 200, 255, 180}, all, false);
        c.blit(view, 0.2f, 0.1f, 0.9f, 0.8f, Quad{{{200, 60}, {150, 230}, {40, 190}, {90, 20}}},
               {255, 255, 255, 255}, SDL_Rect{30, 30, 250, 170}, true);
    };
    Surface one, many;
    SoftwareCompositor alone(1), shared(4);
    draw(alone);
    alone.run(one.s);
    draw(shared);
    shared.run(many.s);
    EXPECT_EQ(one.pixels(), many.pixels());
    EXPECT_FALSE(shared.pending()) << "a run forgets what it drew";
}

}  // namespace
