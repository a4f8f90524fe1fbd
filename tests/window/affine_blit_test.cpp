/*
 * Draws small ARGB images into in-memory SDL surfaces with blitAffine and checks the pixels that
 * come out. The sources encode their coordinates in their colours, so a misplaced pixel shows up
 * as a wrong colour, and the targets start from a known backdrop, so untouched pixels can be
 * checked too. A quad says where the source's corners land, which expresses shifts, mirrors, turns
 * and scaling alike. Simple placements are compared with hand-mapped coordinates, general ones
 * with a floating-point model, and a resampled copy with the direct stretch.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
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
    // Red counts columns and green counts rows: pixel (3, 1) is 0xFF792980, as 40·3+1 = 0x79 and
    // 40·1+1 = 0x29. Coordinates above 6 would overflow their byte and spill into the next
    // channel. Another alpha keeps the same colours.
    Image(int w_, int h_, std::uint32_t alpha = 0xFF) : w(w_), h(h_), px(w_ * h_) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * w + x] = alpha << 24 | static_cast<std::uint32_t>(40 * x + 1) << 16 |
                                static_cast<std::uint32_t>(40 * y + 1) << 8 | 0x80;
    }
    // The view points into px, so the image must outlive it; the second value is the row length in
    // bytes, not pixels.
    PixelView view() const {
        return {reinterpret_cast<const std::uint8_t*>(px.data()), w * 4, w, h};
    }
    std::uint32_t at(int x, int y) const { return px[y * w + x]; }
};

// An 8 × 8 target filled with opaque 0xFF102030, the value the tests expect wherever nothing was
// drawn. It owns its surface and frees it at the end of the scope, so pass it by reference rather
// than copying it.
struct Target {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Target() { SDL_FillRect(s, nullptr, 0xFF102030u); }
    ~Target() { SDL_FreeSurface(s); }
    // The pitch is in bytes and may include padding, so the row step comes from it and not from
    // the width.
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
};

// Returns the largest difference of the four channels. Comparing whole numbers would not do:
// 0x0100 and 0x00FF are neighbours as integers, yet differ by 255 in blue.
int channelDiff(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int sh = 0; sh < 32; sh += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255)));
    return worst;
}

// The neutral tint: at 255 in each channel it changes neither colour nor alpha.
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
    // A quad's corner is a pixel edge, not a centre. In the mirrored case the image's left edge
    // lies at x = 6, so source column 0 fills pixel 5, hence 5 - x.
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
             // Source (3, 1) lands on (0, 3): moving right in the source goes down the target,
             // moving down goes left.
             return SDL_Point{1 - y, x};
         }},
    };
    for (const Case& c : cases) {
        Target t;
        blitAffine(img.view(), 0, 0, 1, 1, c.quad, kWhite, t.s, kAll);
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                const SDL_Point p = c.to(x, y);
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
            // The target is opaque and stays so. The weights 128 and 127 add up to 255, and the
            // extra 127 makes the division round to nearest: red at (1, 0) is (41·128 + 16·127 +
            // 127) / 255 = 29.
            std::uint32_t want = 0xFF000000u;
            for (int sh = 0; sh < 24; sh += 8) {
                const int s = (src >> sh) & 255, d = (dst >> sh) & 255;
                want |= static_cast<std::uint32_t>((s * 128 + d * 127 + 127) / 255) << sh;
            }
            EXPECT_LE(channelDiff(t.at(x, y), want), 1) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(t.at(5, 5), 0xFF102030u) << "outside the quad";
}

// The blit against a plain floating-point model of what it draws: the
// texel under each pixel's centre, sampled bilinearly (clamped at the rim),
// tinted, faded and blended over the target. Turned and scaled quads of a
// half-clear, many-coloured image, rows of odd and even lengths.
TEST(AffineBlit, TurnedTintedAndScaledQuadsMatchAPlainModel) {
    constexpr int kW = 7, kH = 5, kSize = 24;
    std::vector<std::uint32_t> img(kW * kH);
    // Alpha, red, green and blue each follow a different pattern, so swapped channels or axes
    // cannot cancel out. Pixel (1, 1) has alpha 128, red 35, green 60 and blue 13.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            img[y * kW + x] = static_cast<std::uint32_t>((x * 37 + y * 91) % 256) << 24 |
                              static_cast<std::uint32_t>(x * 35) << 16 |
                              static_cast<std::uint32_t>(y * 60) << 8 |
                              static_cast<std::uint32_t>((x * y * 13) % 256);
    const PixelView view{reinterpret_cast<const std::uint8_t*>(img.data()), kW * 4, kW, kH};
    struct Case {
        std::string name;
        Quad quad;
        SDL_Color tint;
    };
    // Each quad must be a parallelogram: the model below reads corners 0, 2 and 3, and takes the
    // bottom-right one as implied by them.
    const std::vector<Case> cases = {
        {"turned a sixth", Quad{{{4, 15}, {18.1f, 7}, {22.2f, 14.2f}, {8.1f, 22.2f}}}, kWhite},
        {"scaled up, tinted", Quad{{{1.3f, 20.6f}, {22.8f, 20.6f}, {22.8f, 2.2f}, {1.3f, 2.2f}}},
         SDL_Color{200, 90, 255, 255}},
        {"scaled down, faded", Quad{{{3, 9}, {8, 9}, {8, 5}, {3, 5}}},
         SDL_Color{255, 255, 255, 140}},
        {"mirrored and turned, tinted and faded", Quad{{{20, 3}, {5, 6}, {7, 20}, {22, 17}}},
         SDL_Color{90, 250, 30, 77}},
        // Texel for pixel: the copy without weights must blend as the rest.
        {"at its own size, tinted and faded", Quad{{{3, 12}, {10, 12}, {10, 7}, {3, 7}}},
         SDL_Color{200, 90, 255, 140}},
        {"at its own size", Quad{{{14, 20}, {21, 20}, {21, 15}, {14, 15}}}, kWhite},
    };
    for (const Case& c : cases) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        auto* px = static_cast<std::uint32_t*>(target->pixels);
        const int stride = target->pitch / 4;
        // The backdrop differs at every pixel, so blending over the wrong target pixel is noticed.
        // With 24 rows and columns, x·10 and 255 - y·10 stay within a byte.
        auto backdrop = [](int x, int y) {
            return 0xFF000000u | static_cast<std::uint32_t>(x * 10) << 16 |
                   static_cast<std::uint32_t>(255 - y * 10) << 8 | 0x55u;
        };
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) px[y * stride + x] = backdrop(x, y);
        blitAffine(view, 0, 0, 1, 1, c.quad, c.tint, target, SDL_Rect{0, 0, kSize, kSize});

        // Screen = topLeft + s·(topRight - topLeft) + t·(bottomLeft - topLeft).
        const SDL_FPoint o = c.quad[3];
        const double ax = c.quad[2].x - o.x, ay = c.quad[2].y - o.y;
        const double bx = c.quad[0].x - o.x, by = c.quad[0].y - o.y;
        // Zero for a quad without area, which the divisions below could not take. Its sign flips
        // for mirrored quads and cancels out in s and t.
        const double det = ax * by - ay * bx;
        int drawn = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const double qx = x + 0.5 - o.x, qy = y + 0.5 - o.y;
                // Solves the equation above for s and t at the pixel's centre; both run from 0 to
                // 1 inside the quad.
                const double s = (by * qx - bx * qy) / det, t = (ax * qy - ay * qx) / det;
                const std::uint32_t got = px[y * stride + x];
                // Pixels right on the quad's edge may go either way.
                const double margin = 0.02;
                if (s < -margin || s > 1 + margin || t < -margin || t > 1 + margin) {
                    EXPECT_EQ(got, backdrop(x, y)) << c.name << ": outside at " << x << ", " << y;
                    continue;
                }
                if (s < margin || s > 1 - margin || t < margin || t > 1 - margin) continue;
                // Texel centres lie at half units, so taking off 0.5 puts them on whole numbers.
                // Near the left rim, s = 0.02 gives fx = -0.36: floor makes that column -1 with
                // weight 0.64, and the clamp reads column 0 for both neighbours. A plain cast
                // would round towards zero and leave a negative weight.
                const double fx = s * kW - 0.5, fy = t * kH - 0.5;
                const int ix = static_cast<int>(std::floor(fx)),
                          iy = static_cast<int>(std::floor(fy));
                const double wx = fx - ix, wy = fy - iy;
                auto texel = [&](int tx, int ty) {
                    return img[std::clamp(ty, 0, kH - 1) * kW + std::clamp(tx, 0, kW - 1)];
                };
                double sample[4];  // b, g, r, a
                for (int ch = 0; ch < 4; ++ch) {
                    auto at = [&](int tx, int ty) { return (texel(tx, ty) >> (8 * ch)) & 255; };
                    const double top = at(ix, iy) * (1 - wx) + at(ix + 1, iy) * wx;
                    const double bottom = at(ix, iy + 1) * (1 - wx) + at(ix + 1, iy + 1) * wx;
                    sample[ch] = top * (1 - wy) + bottom * wy;
                }
                // In the order of sample, so that ch picks the same channel in both.
                const double tintOf[4] = {c.tint.b / 255.0, c.tint.g / 255.0, c.tint.r / 255.0,
                                          c.tint.a / 255.0};
                // Runs from 0 to 1: a sampled alpha of 128 under a tint alpha of 140 gives about
                // 0.28. Colours are not premultiplied, so this factor is applied to them below.
                const double alpha = sample[3] * tintOf[3] / 255.0;
                const std::uint32_t under = backdrop(x, y);
                for (int ch = 0; ch < 3; ++ch) {
                    const double want =
                        sample[ch] * tintOf[ch] * alpha + ((under >> (8 * ch)) & 255) * (1 - alpha);
                    EXPECT_NEAR(static_cast<double>((got >> (8 * ch)) & 255), want, 3.0)
                        << c.name << ": channel " << ch << " at " << x << ", " << y;
                }
                ++drawn;
            }
        }
        // Guards against a case passing because every pixel was skipped; the smallest quad covers
        // 5 × 4 pixels.
        EXPECT_GT(drawn, 8) << c.name;
        SDL_FreeSurface(target);
    }
}

}  // namespace

// An opaque source is written, not blended: even its clear pixels cover
// what is under them (a frame already drawn has no alpha to blend by).
TEST(AffineBlit, AnOpaqueSourceIsWrittenOverTheTarget) {
    // With alpha 0 a blending blit would leave the backdrop as it is, so any change shows that the
    // source was written.
    const Image img(4, 4, 0x00);
    for (const Quad& quad : {Quad{{{0, 4}, {4, 4}, {4, 0}, {0, 0}}},     // own size
                             Quad{{{0, 8}, {8, 8}, {8, 0}, {0, 0}}}}) {  // twice the size
        Target t;
        blitAffine(img.view(), 0, 0, 1, 1, quad, kWhite, t.s, kAll, true);
        const int scale = static_cast<int>(quad[1].x) / 4;
        for (int y = 0; y < 4 * scale; ++y)
            for (int x = 0; x < 4 * scale; ++x)
                EXPECT_EQ(t.at(x, y) >> 24, 0xFFu) << "scale " << scale << " at " << x << ", " << y;
        // Exact at both sizes: at twice the size this pixel's centre falls outside the first texel
        // centre, where clamping yields that texel unmixed.
        EXPECT_EQ(t.at(0, 0), 0xFF000000u | (img.at(0, 0) & 0xFFFFFFu));
    }
}

// A sprite drawn stretched frame after frame is stretched once and then
// copied texel for texel: the picture must be the one the stretching blit
// draws (within rounding), clear edges and half-clear texels included.
TEST(AffineBlit, AStretchedCopyDrawsWhatTheStretchingBlitDraws) {
    const Image img(4, 3, 0x90);
    const Quad quad{{{1, 7}, {7, 7}, {7, 2}, {1, 2}}};  // 6 × 5 pixels from 4 × 3 texels
    Target direct, copied;
    blitAffine(img.view(), 0, 0, 1, 1, quad, kWhite, direct.s, kAll);
    // Must have the quad's own size, 6 × 5, or the second blit would stretch again instead of
    // copying.
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, 6, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(stretched, nullptr);
    backend::resample(img.view(), 0, 0, 1, 1, stretched);
    const PixelView view{static_cast<const std::uint8_t*>(stretched->pixels), stretched->pitch, 6,
                         5};
    // The view borrows the stretched surface's pixels, so the surface is freed after this call.
    blitAffine(view, 0, 0, 1, 1, quad, kWhite, copied.s, kAll);
    SDL_FreeSurface(stretched);
    // Covers the whole target, so pixels around the quad must agree as well. The copy is rounded
    // to bytes twice, in resampling and in blending, hence a tolerance of 2.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_LE(channelDiff(direct.at(x, y), copied.at(x, y)), 2) << x << ", " << y;
}
