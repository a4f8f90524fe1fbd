#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/sprite_rasterizer.h"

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
