/*
 * Keeps draws in a list until run() lets the caller and the waiting workers take bands of rows
 * from one atomic counter. The draw list, surface and band sizes are read without a lock while
 * drawing: run() sets them before it raises the generation under the mutex, and changes them again
 * only once the busy count is back to zero. So blit(), fill() and run() belong to one calling
 * thread.
 */
#include "backend/sdl/software_compositor.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

namespace backend {
namespace {

// Below this many covered pixels a run is drawn by the caller alone: waking
// the other threads would take longer.
constexpr std::uint64_t kShareArea = 64 * 1024;
// Bands per thread: a thread that finishes early takes another, so one that
// the system holds back keeps fewer rows waiting.
constexpr int kBandsPerThread = 8;

}  // namespace

unsigned drawingThreads() {
#if defined(__EMSCRIPTEN__)
    return 1;  // a page draws on its one thread
#elif defined(__linux__)
    // The cores this process may run on (taskset), not the machine's.
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts one core when the affinity cannot be read.
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return static_cast<unsigned>(std::clamp(cores, 1, 4));
#else
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
}

SoftwareCompositor::SoftwareCompositor(unsigned threads) {
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

SoftwareCompositor::~SoftwareCompositor() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker between testing its condition and going to sleep cannot
        // miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void SoftwareCompositor::blit(const PixelView& src, float u0, float v0, float u1, float v1,
                              const std::array<SDL_FPoint, 4>& corners, SDL_Color tint,
                              const SDL_Rect& clip, bool opaque) {
    Draw& d = draws_.emplace_back();
    d.src = src;
    d.u0 = u0;
    d.v0 = v0;
    d.u1 = u1;
    d.v1 = v1;
    d.corners = corners;
    d.color = tint;
    d.clip = clip;
    d.opaque = opaque;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // An upper estimate: the bounding box's size capped by the clip's, wherever the two lie. A
    // 300×50 box with a 100×100 clip counts as 100×50.
    const float w = std::min(maxX - minX, static_cast<float>(clip.w));
    const float h = std::min(maxY - minY, static_cast<float>(clip.h));
    if (w > 0 && h > 0) area_ += static_cast<std::uint64_t>(w * h);
}

void SoftwareCompositor::fill(const SDL_Rect& rect, SDL_Color color) {
    Draw& d = draws_.emplace_back();
    d.isFill = true;
    d.clip = rect;
    d.color = color;
    area_ += static_cast<std::uint64_t>(std::max(0, rect.w)) * std::max(0, rect.h);
}

void SoftwareCompositor::run(SDL_Surface* surface) {
    if (draws_.empty() || !surface) {
        draws_.clear();
        area_ = 0;
        return;
    }
    // All workers or none: a single 256×256 fill is just enough to wake them.
    const unsigned helpers = area_ >= kShareArea ? static_cast<unsigned>(workers_.size()) : 0;
    const int bands = static_cast<int>(helpers + 1) * kBandsPerThread;
    surface_ = surface;
    // Both divisions round up, so no row is left out: 1080 rows and 4 threads ask for 32 bands,
    // giving 34 rows each, the last band holding 26.
    bandRows_ = std::max(1, (surface->h + bands - 1) / bands);
    bands_ = (surface->h + bandRows_ - 1) / bandRows_;
    nextBand_.store(0);
    if (helpers > 0) {
        {
            std::lock_guard lock(mutex_);
            ++generation_;
            // Counts every worker, even one that wakes to find no band left, so none can still be
            // reading the draws when they are cleared.
            busy_ = helpers;
        }
        wake_.notify_all();
    }
    drawBands();
    if (helpers > 0) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
    }
    draws_.clear();
    area_ = 0;
}

void SoftwareCompositor::drawBands() {
    for (int band = nextBand_.fetch_add(1); band < bands_; band = nextBand_.fetch_add(1)) {
        const SDL_Rect rows{0, band * bandRows_, surface_->w, bandRows_};
        for (const Draw& d : draws_) {
            SDL_Rect clip;
            if (!SDL_IntersectRect(&d.clip, &rows, &clip)) continue;
            if (d.isFill)
                fillRect(surface_, clip, d.color);
            else
                blitAffine(d.src, d.u0, d.v0, d.u1, d.v1, d.corners, d.color, surface_, clip,
                           d.opaque);
        }
    }
}

void SoftwareCompositor::work() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations keeps a worker from drawing the same run twice, and from
            // sleeping through one announced before it began to wait.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        drawBands();
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --busy_ == 0;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace backend
