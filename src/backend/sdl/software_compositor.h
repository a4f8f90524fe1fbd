#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/sdl/affine_blit.h"

namespace backend {

// Draws a frame's sprites and fills onto the software renderer's surface on
// several threads. Draws are kept in the order given; run() splits the
// surface's rows into bands and each thread takes whole bands, drawing every
// kept draw clipped to its band, so the picture is the one a single thread
// would draw. The source pixels must stay as they are until run() returns.
//
//     SoftwareCompositor c(3);
//     c.blit(view, 0, 0, 1, 1, corners, white, clip, false);
//     c.fill({0, 0, 100, 100}, {0, 0, 0, 128});
//     c.run(surface);  // both drawn, in order; the threads are idle again
class SoftwareCompositor {
public:
    // `threads` in all, the caller's own included (1: no other thread).
    explicit SoftwareCompositor(unsigned threads);
    ~SoftwareCompositor();
    SoftwareCompositor(const SoftwareCompositor&) = delete;
    SoftwareCompositor& operator=(const SoftwareCompositor&) = delete;

    // As blitAffine.
    void blit(const PixelView& src, float u0, float v0, float u1, float v1,
              const std::array<SDL_FPoint, 4>& corners, SDL_Color tint, const SDL_Rect& clip,
              bool opaque);
    // `rect` in `color`, blended by its alpha (written when it is 255).
    void fill(const SDL_Rect& rect, SDL_Color color);
    bool pending() const { return !draws_.empty(); }
    // Draws what is kept onto `surface` (ARGB8888 or RGB888) and forgets it.
    void run(SDL_Surface* surface);

    unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

private:
    struct Draw {
        bool isFill = false;
        PixelView src;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        std::array<SDL_FPoint, 4> corners{};
        SDL_Color color{255, 255, 255, 255};
        SDL_Rect clip{0, 0, 0, 0};
        bool opaque = false;
    };
    void drawBands();
    void work();

    std::vector<Draw> draws_;
    // Pixels the kept draws cover, at most: a small frame is not shared out.
    std::uint64_t area_ = 0;

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::uint64_t generation_ = 0;  // one a run; workers wait for a new one
    unsigned busy_ = 0;             // workers still in this run's bands
    bool stopping_ = false;
    SDL_Surface* surface_ = nullptr;
    int bandRows_ = 0, bands_ = 0;
    std::atomic<int> nextBand_{0};
};

// Threads for drawing: the cores this process may run on, at most four.
unsigned drawingThreads();

}  // namespace backend
