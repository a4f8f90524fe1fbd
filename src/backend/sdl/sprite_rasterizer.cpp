#include "backend/sdl/sprite_rasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace backend {
namespace {

bool allOpaque(const SDL_Surface* s) {
    const Uint32 amask = 0xFF000000u;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

// The smallest rectangle holding every pixel that is not fully clear.
SDL_Rect visiblePart(const SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 1, 1};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A copy of the part `r` of `s`.
SDL_Surface* cut(SDL_Surface* s, const SDL_Rect& r) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                    static_cast<const Uint8*>(s->pixels) +
                        static_cast<std::ptrdiff_t>(y + r.y) * s->pitch + r.x * 4,
                    static_cast<std::size_t>(r.w) * 4);
    return out;
}

}  // namespace

SpriteRasterizer::SpriteRasterizer(unsigned threads, std::size_t holdBytes)
    : holdBytes_(holdBytes) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

SpriteRasterizer::~SpriteRasterizer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    room_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& r : results_)
        if (r.surface) SDL_FreeSurface(r.surface);
}

void SpriteRasterizer::request(Job job) {
    if (threads_.empty()) {
        Result r = rasterize(std::move(job));
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(r));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SpriteRasterizer::requestAt(const std::string& file, float width, float height, float scale,
                                 int maxWidth, int maxHeight, bool orSmaller) {
    // Never larger than it can usefully be drawn: twice the window either way.
    if (width > 0 && height > 0)
        scale = std::min(
            {scale, static_cast<float>(maxWidth) / width, static_cast<float>(maxHeight) / height});
    float& asked = requested_[file];
    if (orSmaller ? std::abs(asked - scale) <= scale * 0.001f : asked >= scale * 0.999f) return;
    asked = scale;
    request({file, std::max(1, static_cast<int>(std::lround(width * scale))),
             std::max(1, static_cast<int>(std::lround(height * scale))), scale});
}

float SpriteRasterizer::requestedScale(const std::string& file) const {
    auto it = requested_.find(file);
    return it == requested_.end() ? 0.0f : it->second;
}

void SpriteRasterizer::collect(std::vector<Result>& out) {
    {
        std::lock_guard lock(mutex_);
        for (auto& r : results_) out.push_back(std::move(r));
        results_.clear();
        held_ = 0;
    }
    room_.notify_all();
}

void SpriteRasterizer::collectWaitingFor(const std::string& file, std::vector<Result>& out) {
    std::unique_lock lock(mutex_);
    auto queued =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.file == file; });
    if (queued != jobs_.end() && queued != jobs_.begin()) {
        Job job = std::move(*queued);
        jobs_.erase(queued);
        jobs_.push_front(std::move(job));
    }
    auto ready = [&] {
        if (std::any_of(results_.begin(), results_.end(),
                        [&](const Result& r) { return r.job.file == file; }))
            return true;
        for (auto& r : results_) out.push_back(std::move(r));
        results_.clear();
        held_ = 0;
        room_.notify_all();
        return jobs_.empty() && running_ == 0;
    };
    done_.wait(lock, ready);
    for (auto& r : results_) out.push_back(std::move(r));
    results_.clear();
    held_ = 0;
    lock.unlock();
    room_.notify_all();
}

void SpriteRasterizer::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        Result r = rasterize(std::move(job));
        const std::size_t bytes = r.surface ? static_cast<std::size_t>(r.surface->pitch) *
                                                  static_cast<std::size_t>(r.surface->h)
                                            : 0;
        lock.lock();
        room_.wait(lock, [&] { return stop_ || held_ == 0 || held_ + bytes <= holdBytes_; });
        held_ += bytes;
        results_.push_back(std::move(r));
        --running_;
        done_.notify_all();
    }
}

SpriteRasterizer::Result SpriteRasterizer::rasterize(Job job) {
    Result r;
    SDL_Surface* loaded = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(job.file.c_str(), "rb")) {
        // Call the decoder the file really is, not whatever IMG_Load guesses.
        if (IMG_isSVG(rw))
            loaded = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
        else if (IMG_isPNG(rw))
            loaded = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
    }
    if (loaded && loaded->format->BytesPerPixel == 4 && loaded->format->Amask) {
        // To ARGB8888 in place: no second copy of the pixels.
        const SDL_PixelFormat* f = loaded->format;
        for (int y = 0; y < loaded->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(loaded->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * loaded->pitch);
            for (int x = 0; x < loaded->w; ++x) {
                const Uint32 p = row[x];
                row[x] = ((p & f->Amask) >> f->Ashift) << 24 | ((p & f->Rmask) >> f->Rshift) << 16 |
                         ((p & f->Gmask) >> f->Gshift) << 8 | ((p & f->Bmask) >> f->Bshift);
            }
        }
        r.surface = loaded;
    } else if (loaded) {
        r.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (r.surface) {
        r.w = r.surface->w;
        r.h = r.surface->h;
        r.content = visiblePart(r.surface);
        // Clear margins cost memory and blending for nothing: cut them off.
        if (static_cast<long>(r.content.w) * r.content.h < static_cast<long>(r.w) * r.h * 9 / 10) {
            if (SDL_Surface* part = cut(r.surface, r.content)) {
                SDL_FreeSurface(r.surface);
                r.surface = part;
            } else {
                r.content = {0, 0, r.w, r.h};
            }
        } else {
            r.content = {0, 0, r.w, r.h};
        }
        r.opaque = r.content.w == r.w && r.content.h == r.h && allOpaque(r.surface);
    } else {
        r.error = IMG_GetError();
    }
    r.job = std::move(job);
    return r;
}

}  // namespace backend
