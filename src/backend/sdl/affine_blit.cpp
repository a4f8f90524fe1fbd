/*
 * Draws part of an image onto a surface through any turn, mirror or scale, in software. blitAffine
 * inverts the quad's mapping, so it walks over target pixels and asks where each one falls in the
 * image, instead of pushing texels forward and leaving holes. clipRange cuts each row to the
 * pixels inside the quad; the small helpers then sample and blend with integers, two colour
 * channels per 32-bit word.
 */
#include "backend/sdl/affine_blit.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {

// x·a/255 for bytes, rounded.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t a) {
    // Division by 255 without a divide: 255 times 255 plus 128 is 65153, adding its upper part 254
    // gives 65407, and shifting yields 255 again.
    std::uint32_t v = x * a + 128;
    return (v + (v >> 8)) >> 8;
}

// Keeps two channels 16 bits apart, so each has room for a product with an 8-bit weight without
// spilling into its neighbour.
constexpr std::uint32_t kPairMask = 0x00FF00FFu;

// a·(256 - w) + b·w, >> 8, for the two bytes of each pair (0x00AA00BB), w in 0..256.
inline std::uint32_t lerpPairs(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // The weights add up to 256, so a channel reaches at most 255 * 256 = 65280 and still fits in
    // 16 bits. The mask drops the fraction bits of the upper channel that land between the two.
    return ((a * (256 - w) + b * w) >> 8) & kPairMask;
}

// s·a/255 + d·(255 - a)/255 for the two bytes of each pair, rounded.
inline std::uint32_t blendPairs(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    // The same rounding as mul255, done for both channels at once. With s 200, d 100 and a 128 the
    // sum is 38300, or 38428 with the rounding term, and the result is 150.
    std::uint32_t t = s * a + d * (255 - a) + 0x00800080u;
    return ((t + ((t >> 8) & kPairMask)) >> 8) & kPairMask;
}

// Bilinear sample of four ARGB pixels, weights in 1/256.
inline std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                              std::uint32_t p11, std::uint32_t wx, std::uint32_t wy) {
    // Mixes along x in both rows, then along y. Red and blue go in one word, alpha and green in
    // another, shifted down by 8 to fit the mask.
    const std::uint32_t rb = lerpPairs(lerpPairs(p00 & kPairMask, p10 & kPairMask, wx),
                                       lerpPairs(p01 & kPairMask, p11 & kPairMask, wx), wy);
    const std::uint32_t ag =
        lerpPairs(lerpPairs((p00 >> 8) & kPairMask, (p10 >> 8) & kPairMask, wx),
                  lerpPairs((p01 >> 8) & kPairMask, (p11 >> 8) & kPairMask, wx), wy);
    return ag << 8 | rb;
}

// The x range [lo, hi) of a row where 0 <= f0 + x·df <= 1.
void clipRange(float f0, float df, float& lo, float& hi) {
    // The value hardly changes along such a row, so dividing by the step would give huge or
    // infinite bounds.
    if (std::abs(df) < 1e-12f) {
        if (f0 < 0 || f0 > 1) hi = lo;  // nothing on this row
        return;
    }
    // Where the line crosses 0 and 1: f0 -0.5 and df 0.25 give x 2 and 6. A negative step yields
    // them in reverse, hence the swap.
    float a = (0 - f0) / df, b = (1 - f0) / df;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

}  // namespace

void blitAffine(const PixelView& src, float u0, float v0, float u1, float v1,
                const std::array<SDL_FPoint, 4>& c, SDL_Color tint, SDL_Surface* dst,
                const SDL_Rect& clip) {
    if (!src.pixels || src.w <= 0 || src.h <= 0 || !dst) return;
    // P(s, t) = topLeft + s·(topRight - topLeft) + t·(bottomLeft - topLeft).
    const SDL_FPoint o = c[3];
    const float ax = c[2].x - o.x, ay = c[2].y - o.y;
    const float bx = c[0].x - o.x, by = c[0].y - o.y;
    const float det = ax * by - ay * bx;
    // A quad squeezed to a line or point covers no area and has no inverse.
    if (std::abs(det) < 1e-6f) return;
    // Screen to (s, t): the inverse of [a b].
    const float isx = by / det, isy = -bx / det, itx = -ay / det, ity = ax / det;
    // (s, t) to texel coordinates (y down), sampled at texel centres.
    const float tw = static_cast<float>(src.w), th = static_cast<float>(src.h);
    // The half shifts from texel edges to centres: for a full image 64 wide, s 0.5 gives 31.5,
    // halfway between texels 31 and 32. For y, v1 belongs to the top, so t 0 starts there.
    const float tx0 = u0 * tw - 0.5f, txs = (u1 - u0) * tw;
    const float ty0 = (1.0f - v1) * th - 0.5f, tyt = (v1 - v0) * th;

    SDL_Rect box = clip;
    SDL_Rect surfaceRect{0, 0, dst->w, dst->h};
    // Limits the clip to the surface, since the row loop writes without further checks.
    SDL_IntersectRect(&box, &surfaceRect, &box);
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    const int y0 = std::max(box.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(box.y + box.h, static_cast<int>(std::ceil(maxY)));
    const int xMin = std::max(box.x, static_cast<int>(std::floor(minX)));
    const int xMax = std::min(box.x + box.w, static_cast<int>(std::ceil(maxX)));
    if (y0 >= y1 || xMin >= xMax) return;

    const std::uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    // The AND is 255 only when all three channels are, that is, for plain white.
    const bool tinted = (tr & tg & tb) != 255;
    const int maxTx = src.w - 1, maxTy = src.h - 1;
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - o.y;
        // s and t at x = 0 of this row, and their steps along x.
        const float px0 = 0.5f - o.x;
        const float s0 = isx * px0 + isy * py, t0 = itx * px0 + ity * py;
        float lo = static_cast<float>(xMin), hi = static_cast<float>(xMax);
        clipRange(s0, isx, lo, hi);
        clipRange(t0, itx, lo, hi);
        const int xa = std::max(xMin, static_cast<int>(std::ceil(lo)));
        // hi is the last position inside, so the 1 makes an exclusive end: lo 2 and hi 6 cover
        // pixels 2 to 6.
        const int xb = std::min(xMax, static_cast<int>(std::floor(hi)) + 1);
        if (xa >= xb) continue;
        // Texel position in 16.16 fixed point, stepped along the row.
        const float fx = tx0 + txs * (s0 + isx * static_cast<float>(xa));
        const float fy = ty0 + tyt * (t0 + itx * static_cast<float>(xa));
        // The upper part is the texel and the next 8 bits its weight: 31.5 becomes 2064384, giving
        // texel 31 and weight 128. The shift rounds down, so -0.5 gives texel -1, also with 128.
        std::int64_t ux = std::llround(fx * 65536.0f), uy = std::llround(fy * 65536.0f);
        const std::int64_t dux = std::llround(txs * isx * 65536.0f);
        const std::int64_t duy = std::llround(tyt * itx * 65536.0f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * dst->pitch);
        for (int x = xa; x < xb; ++x, ux += dux, uy += duy) {
            const int ix = static_cast<int>(ux >> 16), iy = static_cast<int>(uy >> 16);
            const std::uint32_t wx = static_cast<std::uint32_t>(ux >> 8) & 255;
            const std::uint32_t wy = static_cast<std::uint32_t>(uy >> 8) & 255;
            std::uint32_t p00, p10, p01, p11;
            // Inside the image both neighbours are there; at its rim they are clamped.
            if (static_cast<unsigned>(ix) < static_cast<unsigned>(maxTx) &&
                static_cast<unsigned>(iy) < static_cast<unsigned>(maxTy)) {
                const auto* rA =
                    reinterpret_cast<const std::uint32_t*>(src.pixels + iy * src.pitch);
                const auto* rB =
                    reinterpret_cast<const std::uint32_t*>(src.pixels + (iy + 1) * src.pitch);
                p00 = rA[ix];
                p10 = rA[ix + 1];
                p01 = rB[ix];
                p11 = rB[ix + 1];
            } else {
                const int xA = std::clamp(ix, 0, maxTx), xB = std::clamp(ix + 1, 0, maxTx);
                const int yA = std::clamp(iy, 0, maxTy), yB = std::clamp(iy + 1, 0, maxTy);
                const auto* rA =
                    reinterpret_cast<const std::uint32_t*>(src.pixels + yA * src.pitch);
                const auto* rB =
                    reinterpret_cast<const std::uint32_t*>(src.pixels + yB * src.pitch);
                p00 = rA[xA];
                p10 = rA[xB];
                p01 = rB[xA];
                p11 = rB[xB];
            }
            if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;  // all clear
            std::uint32_t sample = bilinear(p00, p10, p01, p11, wx, wy);
            // Taken out first, because tinting rebuilds the sample without its alpha byte.
            std::uint32_t sa = sample >> 24;
            if (tinted) {
                const std::uint32_t sr = mul255((sample >> 16) & 255, tr);
                const std::uint32_t sg = mul255((sample >> 8) & 255, tg);
                const std::uint32_t sb = mul255(sample & 255, tb);
                sample = sr << 16 | sg << 8 | sb;
            }
            if (ta != 255) sa = mul255(sa, ta);
            if (sa == 0) continue;
            std::uint32_t& px = row[x];
            if (sa == 255) {
                px = 0xFF000000u | (sample & 0x00FFFFFFu);
                continue;
            }
            // Red and blue are blended together and green alone. The target's alpha is set to
            // full, whatever it was.
            const std::uint32_t rb = blendPairs(sample & kPairMask, px & kPairMask, sa);
            const std::uint32_t g = blendPairs((sample >> 8) & 255, (px >> 8) & 255, sa);
            px = 0xFF000000u | rb | g << 8;
        }
    }
}

}  // namespace backend
