#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend {

// Turns image files into pixels on worker threads, so that a scene's sprites
// are ready before they are drawn and a first use never stalls a frame. SVGs
// are rasterised at the size asked for (the size they are drawn at); PNGs
// keep their own. Pixels come in the window's texture format (ARGB8888).
class SpriteRasterizer {
public:
    struct Job {
        std::string file;
        int width = 0, height = 0;  // pixels
        float scale = 0;            // texture pixels per image pixel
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

    // Workers stop when the finished images not yet collected would take
    // more than `holdBytes`, so that pixels never pile up unused.
    SpriteRasterizer(unsigned threads, std::size_t holdBytes);
    ~SpriteRasterizer();
    SpriteRasterizer(const SpriteRasterizer&) = delete;
    SpriteRasterizer& operator=(const SpriteRasterizer&) = delete;

    void request(Job job);
    // Asks for an image at `scale` × its own size (bounded so that it is at
    // most `maxWidth` × `maxHeight`) unless it was asked at that scale or more
    // (with `orSmaller`: unless it was asked at that very scale).
    void requestAt(const std::string& file, float width, float height, float scale, int maxWidth,
                   int maxHeight, bool orSmaller = false);
    // The scale an image was last asked at (0: never asked).
    float requestedScale(const std::string& file) const;
    // Moves out the finished results.
    void collect(std::vector<Result>& out);
    // Waits until `file` is done (first in line if it is still waiting),
    // then moves out the finished results.
    void collectWaitingFor(const std::string& file, std::vector<Result>& out);

    // The work of one job, on any thread.
    static Result rasterize(Job job);

private:
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_, room_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    std::size_t running_ = 0;
    std::size_t held_ = 0, holdBytes_;  // bytes of pixels in results_
    bool stop_ = false;
    std::vector<std::thread> threads_;
    std::unordered_map<std::string, float> requested_;  // only touched by the caller's thread
};

}  // namespace backend
