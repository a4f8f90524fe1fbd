// A bare SDL2 window to measure the game's window against: it opens a window,
// creates SDL's renderer (SDL_RENDER_DRIVER picks it, as for the game),
// presents one cleared frame, then uploads and draws the given megabytes of
// textures (what a scene's sprites take) and presents again. Then, for
// FRAMES frames, the least a frame of the game does: clear, fill the view
// and present ("fill"), or also blend one full-window texture with alpha
// over it, as the game's full-window art is ("blit").
//
//     bare_window [WIDTH HEIGHT [TEXTURE_MB [FRAMES [fill|blit]]]]
//
// With BOSSBRAWL_FRAME_STATS=FILE it writes "first_frame_ms T" there, T from
// BOSSBRAWL_LAUNCH_NS (CLOCK_REALTIME nanoseconds set by the launcher), as
// the game does; "renderer NAME"; and a "frame N wall_us W cpu_us C" line a
// frame (the whole frame's time; the process's CPU, all threads).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double micros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double msSinceLaunch() {
    const char* launch = std::getenv("BOSSBRAWL_LAUNCH_NS");
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowNs = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    return launch ? (nowNs - std::strtod(launch, nullptr)) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 720;
    const int textureMb = argc > 3 ? std::atoi(argv[3]) : 0;
    const int frames = argc > 4 ? std::atoi(argv[4]) : 0;
    const bool blit = argc > 5 && std::string(argv[5]) == "blit";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    // As the game does: SDL's software renderer draws straight into the
    // window's pixels, with no OpenGL behind them.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double firstFrame = msSinceLaunch();

    constexpr int kTile = 512;
    const int tiles = textureMb * (1 << 20) / (kTile * kTile * 4);
    std::vector<Uint32> pixels(kTile * kTile, 0xff808080u);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < tiles; ++i) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kTile, kTile);
        if (!t) break;
        SDL_UpdateTexture(t, nullptr, pixels.data(), kTile * 4);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        textures.push_back(t);
    }
    SDL_RenderPresent(renderer);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::FILE* out = nullptr;
    if (const char* file = std::getenv("BOSSBRAWL_FRAME_STATS")) out = std::fopen(file, "w");
    if (out) std::fprintf(out, "first_frame_ms %.3f\nrenderer %s\n", firstFrame, info.name);

    int outW = width, outH = height;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Texture* background = frames > 0 && blit
                                  ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, outW, outH)
                                  : nullptr;
    if (background) {
        std::vector<Uint32> image(static_cast<std::size_t>(outW) * outH);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<Uint32>(i * 2654435761u) | 0x40000000u;
        SDL_UpdateTexture(background, nullptr, image.data(), outW * 4);
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_BLEND);
    }
    double cpuBefore = micros(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        const double start = micros(CLOCK_MONOTONIC);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
        SDL_RenderFillRect(renderer, nullptr);
        if (background) SDL_RenderCopy(renderer, background, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const double cpuNow = micros(CLOCK_PROCESS_CPUTIME_ID);
        if (out)
            std::fprintf(out, "frame %d wall_us %.1f cpu_us %.1f\n", i + 1,
                         micros(CLOCK_MONOTONIC) - start, cpuNow - cpuBefore);
        cpuBefore = cpuNow;
    }
    if (background) SDL_DestroyTexture(background);
    if (out) std::fclose(out);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
