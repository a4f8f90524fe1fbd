#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace backend {

// 32-bit pixels with alpha in the top byte (ARGB8888), read in place.
struct PixelView {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes per row
    int w = 0, h = 0;
};

// Draws the part [u0, u1] × [v0, v1] (v up) of `src` onto `dst` (ARGB8888
// or RGB888, the software renderer's target), stretched over the quad with
// corners bottom-left, bottom-right, top-right, top-left (in `dst` pixels):
// any turn, mirror or scale, sampled bilinearly as SDL's own rotation does,
// tinted by `tint` and blended by alpha. Only pixels inside `clip` change.
// An `opaque` source (every pixel's alpha 255, or a picture with no alpha,
// such as a frame already drawn) is written over what is there, unblended.
void blitAffine(const PixelView& src, float u0, float v0, float u1, float v1,
                const std::array<SDL_FPoint, 4>& corners, SDL_Color tint, SDL_Surface* dst,
                const SDL_Rect& clip, bool opaque = false);

// `rect` of `dst` (ARGB8888 or RGB888) in `color`, blended by its alpha as
// blitAffine blends (written when it is 255).
void fillRect(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color color);

// The part [u0, u1] × [v0, v1] of `src` resampled as blitAffine samples it
// onto the whole of `dst` (ARGB8888), alpha kept: a sprite stretched once,
// to be copied texel for texel while it is drawn at that size.
void resample(const PixelView& src, float u0, float v0, float u1, float v1, SDL_Surface* dst);

}  // namespace backend
