/*
 * Blits small generated images onto an 8×8 surface with blitAffine and checks the result pixel by
 * pixel. Each source pixel's colour encodes its position, so one that lands in the wrong place
 * shows up as a colour difference. One test covers placement, mirroring and turning, the other
 * blending and clipping against a known background.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/sdl/affine_blit.h"

namespace {

using backend::blitAffine;
using backend::PixelView;

// A w×h ARGB image whose pixel (x, y) is opaque and names its place.
struct Image {
    int w, h;
    std::vector<std::uint32_t> px;
    // Red steps by 40 with x and green with y: opaque pixel (2, 1) is 0xFF512980. Keep both
    // coordinates at 6 or below, since 40 * 7 + 1 = 281 no longer fits a channel and would spill
    // into the next one.
    Image(int w_, int h_, std::uint32_t alpha = 0xFF) : w(w_), h(h_), px(w_ * h_) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * w + x] = alpha << 24 | static_cast<std::uint32_t>(40 * x + 1) << 16 |
                                static_cast<std::uint32_t>(40 * y + 1) << 8 | 0x80;
    }
    PixelView view() const {
        return {reinterpret_cast<const std::uint8_t*>(px.data()), w * 4, w, h};
    }
    std::uint32_t at(int x, int y) const { return px[y * w + x]; }
};

struct Target {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Target() { SDL_FillRect(s, nullptr, 0xFF102030u); }
    ~Target() { SDL_FreeSurface(s); }
    std::uint32_t at(int x, int y) const {
        // The pitch is in bytes and may include padding, so rows are found through it, not through
        // the width.
        return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
};

// Takes the largest gap over the four channels, so an error in one can't be averaged away by the
// others.
int channelDiff(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int sh = 0; sh < 32; sh += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255)));
    return worst;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Rect kAll{0, 0, 8, 8};

// Corners bottom-left, bottom-right, top-right, top-left.
using Quad = std::array<SDL_FPoint, 4>;

TEST(AffineBlit, UprightAndQuarterTurnedImagesLandPixelForPixel) {
    const Image img(4, 2);
    struct Case {
        std::string name;
        Quad quad;
        // Where source pixel (x, y) lands.
        SDL_Point (*to)(int x, int y);
    };
    const std::vector<Case> cases = {
        {"upright at (2, 3)", Quad{{{2, 5}, {6, 5}, {6, 3}, {2, 3}}},
         [](int x, int y) {
             return SDL_Point{2 + x, 3 + y};
         }},
        {"mirrored", Quad{{{6, 5}, {2, 5}, {2, 3}, {6, 3}}},
         [](int x, int y) {
             return SDL_Point{5 - x, 3 + y};
         }},
        // A quarter turn clockwise: the top row becomes the right column.
        {"quarter turn", Quad{{{0, 0}, {0, 4}, {2, 4}, {2, 0}}},
         [](int x, int y) {
             // Source (3, 0), the end of the top row, lands at (1, 3), the bottom of the right
             // column.
             return SDL_Point{1 - y, x};
         }},
    };
    for (const Case& c : cases) {
        Target t;
        blitAffine(img.view(), 0, 0, 1, 1, c.quad, kWhite, t.s, kAll);
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                const SDL_Point p = c.to(x, y);
                // A difference of 1 leaves room for rounding; neighbouring source pixels differ by
                // 40, so a shift by one pixel still fails.
                EXPECT_LE(channelDiff(t.at(p.x, p.y), img.at(x, y)), 1)
                    << c.name << ": source (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(AffineBlit, HalfClearPixelsBlendAndTheClipKeepsTheRest) {
    const Image img(4, 4, 0x80);
    Target t;
    const SDL_Rect clip{0, 0, 2, 8};  // only the left half of the image
    blitAffine(img.view(), 0, 0, 1, 1, Quad{{{0, 4}, {4, 4}, {4, 0}, {0, 0}}}, kWhite, t.s, clip);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t src = img.at(x, y), dst = 0xFF102030u;
            if (x >= 2) {
                EXPECT_EQ(t.at(x, y), dst) << "outside the clip at (" << x << ", " << y << ")";
                continue;
            }
            std::uint32_t want = 0xFF000000u;
            for (int sh = 0; sh < 24; sh += 8) {
                const int s = (src >> sh) & 255, d = (dst >> sh) & 255;
                // Source over background at alpha 128, with + 127 rounding to nearest. For red at
                // x = 1: (41 * 128 + 16 * 127 + 127) / 255 = 29.
                want |= static_cast<std::uint32_t>((s * 128 + d * 127 + 127) / 255) << sh;
            }
            EXPECT_LE(channelDiff(t.at(x, y), want), 1) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(t.at(5, 5), 0xFF102030u) << "outside the quad";
}

}  // namespace
