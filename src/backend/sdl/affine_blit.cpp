#include "backend/sdl/affine_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How a sample lands: blended by its alpha, written opaque, or written as
// it is (alpha kept).
enum class Mode { Blend, Opaque, Replace };

struct Tint {
    std::uint32_t r, g, b, a;
    bool tinted() const { return (r & g & b) != 255; }
};

// The four texels around a 16.16 texel position (clamped at the image's rim)
// and the weights between them, in 1/256.
struct Neighbours {
    std::uint32_t p00, p10, p01, p11;
    std::uint32_t wx, wy;
};

inline Neighbours neighbours(const PixelView& src, std::int64_t ux, std::int64_t uy, int maxTx,
                             int maxTy) {
    const int ix = static_cast<int>(ux >> 16), iy = static_cast<int>(uy >> 16);
    Neighbours n;
    n.wx = static_cast<std::uint32_t>(ux >> 8) & 255;
    n.wy = static_cast<std::uint32_t>(uy >> 8) & 255;
    // Inside the image both neighbours are there; at its rim they are clamped.
    const bool inside = static_cast<unsigned>(ix) < static_cast<unsigned>(maxTx) &&
                        static_cast<unsigned>(iy) < static_cast<unsigned>(maxTy);
    const int xA = inside ? ix : std::clamp(ix, 0, maxTx);
    const int xB = inside ? ix + 1 : std::clamp(ix + 1, 0, maxTx);
    const int yA = inside ? iy : std::clamp(iy, 0, maxTy);
    const int yB = inside ? iy + 1 : std::clamp(iy + 1, 0, maxTy);
    const auto* rA = reinterpret_cast<const std::uint32_t*>(src.pixels + yA * src.pitch);
    const auto* rB = reinterpret_cast<const std::uint32_t*>(src.pixels + yB * src.pitch);
    n.p00 = rA[xA];
    n.p10 = rA[xB];
    n.p01 = rB[xA];
    n.p11 = rB[xB];
    return n;
}

inline std::uint32_t tinted(std::uint32_t sample, const Tint& t) {
    const std::uint32_t sr = mul255((sample >> 16) & 255, t.r);
    const std::uint32_t sg = mul255((sample >> 8) & 255, t.g);
    const std::uint32_t sb = mul255(sample & 255, t.b);
    return sr << 16 | sg << 8 | sb;
}

// One pixel of an opaque source: sampled, tinted and written (with its own
// alpha when `keepAlpha`).
inline void copyOne(const PixelView& src, std::int64_t ux, std::int64_t uy, int maxTx, int maxTy,
                    const Tint& t, std::uint32_t& px, bool keepAlpha = false) {
    const Neighbours n = neighbours(src, ux, uy, maxTx, maxTy);
    std::uint32_t sample = bilinear(n.p00, n.p10, n.p01, n.p11, n.wx, n.wy);
    const std::uint32_t alpha = keepAlpha ? sample & 0xFF000000u : 0xFF000000u;
    if (t.tinted()) sample = tinted(sample, t);
    px = alpha | (sample & 0x00FFFFFFu);
}

// One pixel: sampled, tinted and blended over `px`.
inline void blendOne(const PixelView& src, std::int64_t ux, std::int64_t uy, int maxTx, int maxTy,
                     const Tint& t, std::uint32_t& px) {
    const Neighbours n = neighbours(src, ux, uy, maxTx, maxTy);
    if (((n.p00 | n.p10 | n.p01 | n.p11) >> 24) == 0) return;  // all clear
    std::uint32_t sample = bilinear(n.p00, n.p10, n.p01, n.p11, n.wx, n.wy);
    std::uint32_t sa = sample >> 24;
    if (t.tinted()) sample = tinted(sample, t);
    if (t.a != 255) sa = mul255(sa, t.a);
    if (sa == 0) return;
    if (sa == 255) {
        px = 0xFF000000u | (sample & 0x00FFFFFFu);
        return;
    }
    const std::uint32_t rb = blendPairs(sample & kPairMask, px & kPairMask, sa);
    const std::uint32_t g = blendPairs((sample >> 8) & 255, (px >> 8) & 255, sa);
    px = 0xFF000000u | rb | g << 8;
}

#if defined(__SSE2__)
// Two pixels at a time, in 16-bit lanes (one pixel's four channels a half),
// with the same arithmetic as blendOne, so both give the same result.
struct Texels {
    __m128i top, bottom;  // (p00, p10) and (p01, p11), 16 bits a channel
    std::uint32_t wx, wy;
};

inline Texels fetch(const PixelView& src, std::int64_t ux, std::int64_t uy, int maxTx, int maxTy) {
    const Neighbours n = neighbours(src, ux, uy, maxTx, maxTy);
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(n.p10) << 32 | n.p00), zero),
            _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(n.p11) << 32 | n.p01), zero),
            n.wx, n.wy};
}

// The four texels around a 16.16 position on a row pair of an upright
// blit (rows `a` and `b`, their weight `wy` fixed), as fetch gives them;
// `clear` when all four are clear.
inline Texels fetchOnRows(const std::uint32_t* a, const std::uint32_t* b, std::int64_t ux,
                          int maxTx, std::uint32_t wy, bool& clear, bool& solid) {
    const int ix = static_cast<int>(ux >> 16);
    long long top, bottom;
    if (static_cast<unsigned>(ix) < static_cast<unsigned>(maxTx)) {
        std::memcpy(&top, a + ix, 8);
        std::memcpy(&bottom, b + ix, 8);
    } else {
        const int xA = std::clamp(ix, 0, maxTx), xB = std::clamp(ix + 1, 0, maxTx);
        top = static_cast<long long>(a[xB]) << 32 | a[xA];
        bottom = static_cast<long long>(b[xB]) << 32 | b[xA];
    }
    constexpr long long kAlphas = static_cast<long long>(0xFF000000FF000000ull);
    clear = ((top | bottom) & kAlphas) == 0;
    solid = (top & bottom & kAlphas) == kAlphas;
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(_mm_cvtsi64_si128(top), zero),
            _mm_unpacklo_epi8(_mm_cvtsi64_si128(bottom), zero),
            static_cast<std::uint32_t>(ux >> 8) & 255, wy};
}

// Lanes 0-3 `lo`, lanes 4-7 `hi`.
inline __m128i halves(std::uint32_t lo, std::uint32_t hi) {
    const __m128i v = _mm_cvtsi32_si128(static_cast<int>(lo | hi << 16));
    const __m128i pairs = _mm_unpacklo_epi16(v, v);
    return _mm_unpacklo_epi32(pairs, pairs);
}

// x·a/255 rounded, per 16-bit lane.
inline __m128i mul255x8(__m128i x, __m128i a) {
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two bilinear samples, tinted, 16 bits a channel.
inline __m128i sampleTwo(const Texels& a, const Texels& b, const Tint& t) {
    const __m128i k256 = _mm_set1_epi16(256);
    // Along x: each half of `top` / `bottom` weighted, then the halves added.
    const __m128i wa = halves(256 - a.wx, a.wx), wb = halves(256 - b.wx, b.wx);
    const __m128i ta = _mm_mullo_epi16(a.top, wa), tb = _mm_mullo_epi16(b.top, wb);
    const __m128i ba = _mm_mullo_epi16(a.bottom, wa), bb = _mm_mullo_epi16(b.bottom, wb);
    const __m128i top =
        _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(ta, tb), _mm_unpackhi_epi64(ta, tb)), 8);
    const __m128i bottom =
        _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(ba, bb), _mm_unpackhi_epi64(ba, bb)), 8);
    // Along y.
    const __m128i wy = halves(a.wy, b.wy);
    __m128i s = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(k256, wy)), _mm_mullo_epi16(bottom, wy)),
        8);
    if (t.tinted() || t.a != 255) {
        const __m128i tint =
            _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                          static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                          static_cast<short>(t.g), static_cast<short>(t.b));
        s = mul255x8(s, tint);
    }
    return s;
}

inline void copyTwo(const Texels& a, const Texels& b, const Tint& t, std::uint32_t* out,
                    bool keepAlpha = false) {
    const __m128i s = _mm_packus_epi16(sampleTwo(a, b, t), _mm_setzero_si128());
    const __m128i px =
        keepAlpha ? s : _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), px);
}

inline void blendTwo(const Texels& a, const Texels& b, const Tint& t, std::uint32_t* out) {
    const __m128i s = sampleTwo(a, b, t);
    // Each pixel's alpha in all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i zero = _mm_setzero_si128();
    const __m128i d =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    __m128i v =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, alpha),
                                    _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha))),
                      _mm_set1_epi16(128));
    v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    const __m128i blended = _mm_packus_epi16(v, zero);
    // A pixel whose sample is clear stays as it was; any other is opaque.
    const __m128i kAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(_mm_packus_epi16(s, zero), kAlpha), zero);
    const __m128i px = _mm_or_si128(blended, _mm_andnot_si128(clear, kAlpha));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), px);
}
#endif

// `n` texels tinted and blended (or written, when opaque) over `out`.
void copyRow(const std::uint32_t* texels, std::uint32_t* out, int n, const Tint& t, bool opaque) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const bool tint = t.tinted() || t.a != 255;
    const __m128i tints =
        _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                      static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                      static_cast<short>(t.g), static_cast<short>(t.b));
    const __m128i kAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 1 < n; x += 2) {
        const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + x));
        constexpr long long kAlphas = static_cast<long long>(0xFF000000FF000000ull);
        const long long alphas = _mm_cvtsi128_si64(raw) & kAlphas;
        if (!opaque && alphas == 0) continue;  // both clear
        // Both opaque (most of a sprite's inside): written, as the blend would.
        const bool solid = opaque || (alphas == kAlphas && t.a == 255);
        if (solid && !tint) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(raw, kAlpha));
            continue;
        }
        __m128i s = _mm_unpacklo_epi8(raw, zero);
        if (tint) s = mul255x8(s, tints);
        if (solid) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_packus_epi16(s, zero), kAlpha));
            continue;
        }
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                                  _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + x)), zero);
        __m128i v = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s, alpha),
                          _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha))),
            _mm_set1_epi16(128));
        v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        const __m128i blended = _mm_packus_epi16(v, zero);
        const __m128i clear =
            _mm_cmpeq_epi32(_mm_and_si128(_mm_packus_epi16(s, zero), kAlpha), zero);
        const __m128i px = _mm_or_si128(blended, _mm_andnot_si128(clear, kAlpha));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), px);
    }
#endif
    const PixelView one{reinterpret_cast<const std::uint8_t*>(texels), 0, n, 1};
    for (; x < n; ++x)
        opaque ? copyOne(one, std::int64_t{x} << 16, 0, n - 1, 0, t, out[x])
               : blendOne(one, std::int64_t{x} << 16, 0, n - 1, 0, t, out[x]);
}

}  // namespace

namespace {

void draw(const PixelView& src, float u0, float v0, float u1, float v1,
          const std::array<SDL_FPoint, 4>& c, SDL_Color tint, SDL_Surface* dst,
          const SDL_Rect& clip, Mode mode) {
    const bool opaque = mode == Mode::Opaque, keep = mode == Mode::Replace;
    if (!src.pixels || src.w <= 0 || src.h <= 0 || !dst) return;
    // P(s, t) = topLeft + s·(topRight - topLeft) + t·(bottomLeft - topLeft).
    const SDL_FPoint o = c[3];
    const float ax = c[2].x - o.x, ay = c[2].y - o.y;
    const float bx = c[0].x - o.x, by = c[0].y - o.y;
    const float det = ax * by - ay * bx;
    if (std::abs(det) < 1e-6f) return;
    // Screen to (s, t): the inverse of [a b].
    const float isx = by / det, isy = -bx / det, itx = -ay / det, ity = ax / det;
    // (s, t) to texel coordinates (y down), sampled at texel centres.
    const float tw = static_cast<float>(src.w), th = static_cast<float>(src.h);
    const float tx0 = u0 * tw - 0.5f, txs = (u1 - u0) * tw;
    const float ty0 = (1.0f - v1) * th - 0.5f, tyt = (v1 - v0) * th;

    SDL_Rect box = clip;
    SDL_Rect surfaceRect{0, 0, dst->w, dst->h};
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

    const Tint t{tint.r, tint.g, tint.b, tint.a};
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
        const int xb = std::min(xMax, static_cast<int>(std::floor(hi)) + 1);
        if (xa >= xb) continue;
        // Texel position in 16.16 fixed point, stepped along the row.
        const float fx = tx0 + txs * (s0 + isx * static_cast<float>(xa));
        const float fy = ty0 + tyt * (t0 + itx * static_cast<float>(xa));
        std::int64_t ux = std::llround(fx * 65536.0f), uy = std::llround(fy * 65536.0f);
        const std::int64_t dux = std::llround(txs * isx * 65536.0f);
        const std::int64_t duy = std::llround(tyt * itx * 65536.0f);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * dst->pitch);
        // Drawn at its own size on whole pixels (most sprites): each pixel
        // is one texel, the bilinear weights all 0.
        // Within a thousandth of a texel, so that rounding in the float
        // maths above does not miss it.
        const std::int64_t rx = (ux + 32768) & ~std::int64_t{0xFFFF};
        const std::int64_t ry = (uy + 32768) & ~std::int64_t{0xFFFF};
        if (!keep && std::abs(dux - 65536) <= 2 && std::abs(duy) <= 2 && std::abs(ux - rx) <= 64 &&
            std::abs(uy - ry) <= 64 && rx >= 0 && ry >= 0 && (rx >> 16) + (xb - xa) <= src.w &&
            (ry >> 16) < src.h) {
            const auto* texels =
                reinterpret_cast<const std::uint32_t*>(
                    src.pixels + static_cast<std::ptrdiff_t>(ry >> 16) * src.pitch) +
                (rx >> 16);
            copyRow(texels, row + xa, xb - xa, t, opaque);
            continue;
        }
        int x = xa;
#if defined(__SSE2__)
        if (duy == 0) {
            // Upright: one pair of texel rows for the whole row.
            const int iy = static_cast<int>(uy >> 16);
            const auto* a = reinterpret_cast<const std::uint32_t*>(
                src.pixels + static_cast<std::ptrdiff_t>(std::clamp(iy, 0, maxTy)) * src.pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(
                src.pixels + static_cast<std::ptrdiff_t>(std::clamp(iy + 1, 0, maxTy)) * src.pitch);
            const std::uint32_t wy = static_cast<std::uint32_t>(uy >> 8) & 255;
            for (; x + 1 < xb; x += 2, ux += 2 * dux) {
                bool clearA = false, clearB = false, solidA = false, solidB = false;
                const Texels ta = fetchOnRows(a, b, ux, maxTx, wy, clearA, solidA);
                const Texels tb = fetchOnRows(a, b, ux + dux, maxTx, wy, clearB, solidB);
                // Four opaque texels each sample opaque: written, as blended.
                if (opaque || keep || (solidA && solidB && t.a == 255))
                    copyTwo(ta, tb, t, row + x, keep);
                else if (!clearA || !clearB)
                    blendTwo(ta, tb, t, row + x);
            }
        }
        for (; x + 1 < xb; x += 2, ux += 2 * dux, uy += 2 * duy) {
            const Texels a = fetch(src, ux, uy, maxTx, maxTy);
            const Texels b = fetch(src, ux + dux, uy + duy, maxTx, maxTy);
            opaque || keep ? copyTwo(a, b, t, row + x, keep) : blendTwo(a, b, t, row + x);
        }
#endif
        for (; x < xb; ++x, ux += dux, uy += duy)
            opaque || keep ? copyOne(src, ux, uy, maxTx, maxTy, t, row[x], keep)
                           : blendOne(src, ux, uy, maxTx, maxTy, t, row[x]);
    }
}

}  // namespace

void blitAffine(const PixelView& src, float u0, float v0, float u1, float v1,
                const std::array<SDL_FPoint, 4>& corners, SDL_Color tint, SDL_Surface* dst,
                const SDL_Rect& clip, bool opaque) {
    draw(src, u0, v0, u1, v1, corners, tint, dst, clip, opaque ? Mode::Opaque : Mode::Blend);
}

void fillRect(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color color) {
    SDL_Rect r = rect;
    const SDL_Rect all{0, 0, dst->w, dst->h};
    if (!SDL_IntersectRect(&r, &all, &r)) return;
    // A row of the colour, blended along each row a piece at a time.
    constexpr int kPiece = 64;
    std::array<std::uint32_t, kPiece> piece;
    piece.fill(std::uint32_t{color.a} << 24 | std::uint32_t{color.r} << 16 |
               std::uint32_t{color.g} << 8 | color.b);
    const Tint white{255, 255, 255, 255};
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * dst->pitch);
        for (int x = r.x; x < r.x + r.w; x += kPiece)
            copyRow(piece.data(), row + x, std::min(kPiece, r.x + r.w - x), white, color.a == 255);
    }
}

void resample(const PixelView& src, float u0, float v0, float u1, float v1, SDL_Surface* dst) {
    if (!dst) return;
    const float w = static_cast<float>(dst->w), h = static_cast<float>(dst->h);
    draw(src, u0, v0, u1, v1,
         {SDL_FPoint{0, h}, SDL_FPoint{w, h}, SDL_FPoint{w, 0}, SDL_FPoint{0, 0}},
         {255, 255, 255, 255}, dst, SDL_Rect{0, 0, dst->w, dst->h}, Mode::Replace);
}

}  // namespace backend
