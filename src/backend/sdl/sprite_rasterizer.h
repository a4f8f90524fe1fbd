#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend {

// Turns image files into pixels on worker threads, so that a scene's sprites
// are ready before they are drawn and a first use never stalls a frame. SVGs
// are rasterised at the size asked for (the size they are drawn at); PNGs
// keep their own. Pixels come in the window's texture format (ARGB8888).
//
// A large SVG is cut into strips of rows that several workers rasterise at
// once: the first frame waits for the background, the largest image, and one
// worker alone would take several frames to draw it.
class SpriteRasterizer {
public:
    struct Job {
        std::string file;
        int width = 0, height = 0;  // pixels
        float scale = 0;            // texture pixels per image pixel
        // Drawn by the coming frame: ahead of the others in line (the
        // largest first) and finished whatever the hold.
        bool shown = false;
    };
    struct Result {
        Job job;
        // Owned by the receiver; null on failure. Its pixels are in ARGB8888
        // order whatever its format says (converted in place).
        SDL_Surface* surface = nullptr;
        bool opaque = false;  // every pixel fully opaque
        // The image is cut to its visible part: `surface` is the part at
        // (x, y) of the whole, w × h pixels.
        SDL_Rect content{0, 0, 0, 0};
        int w = 0, h = 0;
        std::string error;
    };

    // Pixels of one strip of a large SVG, at most (a strip is at least a row).
    static constexpr int kStripPixels = 128 * 1024;
    // An SVG with more is refused, with an error naming the bound: the time
    // it takes grows with both (the game's largest has 1417 elements).
    static constexpr std::size_t kMaxSvgElements = 10000;
    static constexpr std::size_t kMaxSvgBytes = 4u << 20;

    // Workers start no image but those shown while the finished ones not
    // yet collected (but those shown) take `holdBytes` or more, so that
    // pixels never pile up unused.
    SpriteRasterizer(unsigned threads, std::size_t holdBytes);
    ~SpriteRasterizer();
    SpriteRasterizer(const SpriteRasterizer&) = delete;
    SpriteRasterizer& operator=(const SpriteRasterizer&) = delete;

    // Puts jobs in line together: the workers start on the first in line
    // (the largest shown one), not on whichever came first.
    void request(std::vector<Job> jobs);
    // The job for an image at `scale` × its own size (bounded so that it is
    // at most `maxWidth` × `maxHeight`), unless it was asked at that scale
    // or more (with `orSmaller`: unless it was asked at that very scale); it
    // counts as asked.
    std::optional<Job> jobAt(const std::string& file, float width, float height, float scale,
                             int maxWidth, int maxHeight, bool orSmaller = false,
                             bool shown = false);
    // Asks for that job at once.
    void requestAt(const std::string& file, float width, float height, float scale, int maxWidth,
                   int maxHeight, bool orSmaller = false);
    // The scale an image was last asked at (0: never asked).
    float requestedScale(const std::string& file) const;
    // The image counts as never asked (its texture was dropped).
    void forget(const std::string& file) { requested_.erase(file); }
    // Moves out the finished results: every shown one, then the others in
    // the order they finished while their pixels add up to at most
    // `budgetBytes` (always one), so that a frame uploads a bounded amount.
    void collect(std::vector<Result>& out,
                 std::size_t budgetBytes = std::numeric_limits<std::size_t>::max());
    // Waits until `file` is done (first in line and counted as shown if it
    // is still waiting), or at most until `deadline`, then moves out its
    // result and the finished shown ones. False when it is not done yet.
    bool collectWaitingFor(const std::string& file, std::vector<Result>& out,
                           std::chrono::steady_clock::time_point deadline =
                               std::chrono::steady_clock::time_point::max());

    // With no workers (a page's one thread): runs strips in line on the
    // calling thread, one at least when one may start, until `seconds` have
    // passed. A frame calls it with the time it has left, so that the
    // sprites asked ahead are made over several frames, none of them long.
    void workFor(double seconds);

    // The work of one job on the calling thread, in strips of at most
    // `stripPixels` pixels (0: the whole image at once).
    static Result rasterize(Job job, int stripPixels = 0);

private:
    struct Assembly;  // an image being made, possibly by several workers
    struct Task {
        std::shared_ptr<Assembly> whole;
        int strip = 0;
    };

    void work();
    // Whether the first task in line may start now (shown, or room in the hold).
    bool mayStart() const;
    // Runs the first task in line; `lock` holds mutex_ and is held again after.
    void runTask(std::unique_lock<std::mutex>& lock);
    // Puts the strips of `whole` in line: shown ones first, the largest
    // first among them.
    void enqueue(std::shared_ptr<Assembly> whole);
    // Moves the results `take` picks out to `out`; the lock is held.
    template <class Take>
    void moveResults(std::vector<Result>& out, Take take);
    static std::size_t bytesOf(const Result& r);

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Task> tasks_;
    std::vector<Result> results_;
    std::size_t running_ = 0;           // tasks the workers are on
    std::size_t held_ = 0, holdBytes_;  // bytes of pixels in results_ not shown
    bool stop_ = false;
    std::vector<std::thread> threads_;
    std::unordered_map<std::string, float> requested_;  // only touched by the caller's thread
};

}  // namespace backend
