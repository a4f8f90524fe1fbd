#include "backend/sdl/sprite_rasterizer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image_size.h"

namespace backend {

// Pixels not fully clear, and whether all of them are opaque, over some rows.
struct RasterCoverage {
    int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max();
    int x1 = -1, y1 = -1;  // inclusive
    bool opaque = true;

    void add(const RasterCoverage& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
        opaque = opaque && o.opaque;
    }
};

// The outer element of an SVG, where it may be cut into strips: its size in
// its own units and the part of its drawing that fills that size.
struct SvgRoot {
    std::size_t begin = 0, end = 0;  // of the tag in the text, `end` past its '>'
    std::string otherAttributes;     // kept as they are
    double width = 0, height = 0;
    double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
};

namespace {

// Whether an SVG's text ends with its closing tag: a file cut short is said
// here, before SDL_image's parser, which keeps a little memory of each one.
bool endsWithSvgClose(SDL_RWops* rw) {
    const Sint64 start = SDL_RWtell(rw);
    char tail[64];
    const Sint64 size = SDL_RWsize(rw);
    const Sint64 n = std::min<Sint64>(size - start, sizeof tail);
    bool closed = false;
    if (n > 0 && SDL_RWseek(rw, -n, RW_SEEK_END) >= 0 &&
        SDL_RWread(rw, tail, 1, static_cast<std::size_t>(n)) == static_cast<std::size_t>(n)) {
        std::string_view t(tail, static_cast<std::size_t>(n));
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
        closed = t.ends_with("</svg>");
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return closed;
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Copies `rows` rows of `from` (any 32-bit format with alpha) into `to`
// (ARGB8888, which may be `from` itself) from row `toY` on, `width` pixels
// wide, and reports what they cover.
RasterCoverage convertRows(SDL_Surface* from, SDL_Surface* to, int toY, int rows, int width) {
    const SDL_PixelFormat* f = from->format;
    RasterCoverage c;
    for (int y = 0; y < rows; ++y) {
        const Uint32* in = row(from, y);
        Uint32* out = row(to, toY + y);
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            const Uint32 p = in[x];
            const Uint32 a = (p & f->Amask) >> f->Ashift;
            out[x] = a << 24 | ((p & f->Rmask) >> f->Rshift) << 16 |
                     ((p & f->Gmask) >> f->Gshift) << 8 | ((p & f->Bmask) >> f->Bshift);
            if (a) {
                if (first < 0) first = x;
                last = x;
            }
            if (a != 255) c.opaque = false;
        }
        if (first < 0) continue;
        c.x0 = std::min(c.x0, first);
        c.x1 = std::max(c.x1, last);
        c.y0 = std::min(c.y0, toY + y);
        c.y1 = toY + y;
    }
    if (width < to->w) c.opaque = false;
    return c;
}

// A copy of the part `r` of `s`.
SDL_Surface* cut(SDL_Surface* s, const SDL_Rect& r) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(row(out, y), reinterpret_cast<const Uint8*>(row(s, y + r.y)) + r.x * 4,
                    static_cast<std::size_t>(r.w) * 4);
    return out;
}

// The whole image, or an error, from its pixels and what they cover.
SpriteRasterizer::Result finish(SpriteRasterizer::Job job, SDL_Surface* surface,
                                const RasterCoverage& c) {
    SpriteRasterizer::Result r;
    r.job = std::move(job);
    r.surface = surface;
    r.w = surface->w;
    r.h = surface->h;
    r.content =
        c.x1 < 0 ? SDL_Rect{0, 0, 1, 1} : SDL_Rect{c.x0, c.y0, c.x1 - c.x0 + 1, c.y1 - c.y0 + 1};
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
    r.opaque = r.content.w == r.w && r.content.h == r.h && c.opaque;
    return r;
}

std::optional<std::string> readFile(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string text;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        text.resize(SDL_RWread(rw, text.data(), 1, text.size()));
    }
    SDL_RWclose(rw);
    return text;
}

bool parseNumber(std::string_view text, double& out) {
    std::string s(text);
    if (s.ends_with("px")) s.resize(s.size() - 2);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && end != s.c_str() && *end == '\0' && std::isfinite(out);
}

// Only plain roots are cut: a size in pixels, a viewBox (or none) of the same
// shape and no other aspect rule; anything else is rasterised whole.
std::optional<SvgRoot> parseRoot(const std::string& text) {
    SvgRoot root;
    root.begin = text.find("<svg");
    if (root.begin == std::string::npos) return std::nullopt;
    std::size_t i = root.begin + 4;
    bool haveWidth = false, haveHeight = false, haveView = false;
    while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>') break;
        if (text[i] == '/') return std::nullopt;  // an empty drawing: nothing to cut
        const std::size_t nameStart = i;
        while (i < text.size() && text[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::string name = text.substr(nameStart, i - nameStart);
        if (i >= text.size() || text[i] != '=' || i + 1 >= text.size()) return std::nullopt;
        const char quote = text[i + 1];
        if (quote != '"' && quote != '\'') return std::nullopt;
        const std::size_t valueEnd = text.find(quote, i + 2);
        if (valueEnd == std::string::npos) return std::nullopt;
        const std::string_view value(text.data() + i + 2, valueEnd - i - 2);
        const std::size_t attrEnd = valueEnd + 1;
        if (name == "width") {
            haveWidth = parseNumber(value, root.width);
            if (!haveWidth) return std::nullopt;
        } else if (name == "height") {
            haveHeight = parseNumber(value, root.height);
            if (!haveHeight) return std::nullopt;
        } else if (name == "viewBox") {
            std::string v(value);
            std::replace(v.begin(), v.end(), ',', ' ');
            if (std::sscanf(v.c_str(), "%lf %lf %lf %lf", &root.viewX, &root.viewY, &root.viewW,
                            &root.viewH) != 4)
                return std::nullopt;
            haveView = true;
        } else if (name == "preserveAspectRatio") {
            return std::nullopt;
        } else {
            root.otherAttributes += " " + text.substr(nameStart, attrEnd - nameStart);
        }
        i = attrEnd;
    }
    root.end = i + 1;
    if (!haveWidth || !haveHeight || root.width <= 0 || root.height <= 0 ||
        root.width > engine::kMaxSvgSide || root.height > engine::kMaxSvgSide)
        return std::nullopt;
    if (!haveView) root.viewW = root.width, root.viewH = root.height;
    if (root.viewW <= 0 || root.viewH <= 0 ||
        std::abs(root.viewW / root.viewH - root.width / root.height) >
            1e-6 * (root.width / root.height))
        return std::nullopt;
    return root;
}

// Why an SVG is too much to rasterise, or empty: each element (and each
// byte of path data) costs time in every strip, and the first frame waits.
std::string tooComplex(std::string_view text) {
    if (text.size() > SpriteRasterizer::kMaxSvgBytes)
        return "an SVG of " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(SpriteRasterizer::kMaxSvgBytes) + " one may have";
    std::size_t elements = 0;
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1))
        if (i + 1 < text.size() && text[i + 1] != '/' && text[i + 1] != '!' && text[i + 1] != '?')
            ++elements;
    if (elements > SpriteRasterizer::kMaxSvgElements)
        return "an SVG of " + std::to_string(elements) + " elements, more than the " +
               std::to_string(SpriteRasterizer::kMaxSvgElements) + " one may have";
    return {};
}

}  // namespace

// A whole image, rasterised in one go or strip by strip by several workers.
// Its strips are decided from the job alone, so that they are in line at
// once; the first one to run reads the file and finds whether it can be cut
// (else the first strip makes it whole and the others have nothing to do).
struct SpriteRasterizer::Assembly {
    Assembly(Job j, int stripPixels) : job(std::move(j)), stripPixels(stripPixels) {
        if (stripPixels > 0 && job.width > 0 &&
            static_cast<long>(job.width) * job.height >= 2L * stripPixels) {
            rows = std::max(1, stripPixels / job.width);
            strips = (job.height + rows - 1) / rows;
        }
        left = strips;
    }
    ~Assembly() {
        if (surface) SDL_FreeSurface(surface);
    }

    // Runs strip `index`; true when it was the last one to finish.
    bool run(int index);
    Result result();
    static Result whole(Job job);

    const Job job;
    const int stripPixels;
    int strips = 1, rows = 0;  // rows: of each strip but the last
    bool shown = false;        // guarded by the rasterizer's lock

private:
    // Reads the file: true when it is cut into strips.
    bool plan();
    void rasterizeStrip(int index);

    std::once_flag planned;
    bool cut = false;
    std::string svg;  // the file's text
    SvgRoot root;
    int w = 0, h = 0;       // pixels
    double unitPixels = 0;  // pixels per viewBox unit

    std::mutex mutex;
    SDL_Surface* surface = nullptr;  // made by the first strip done: the others start meanwhile
    int left = 0;                    // strips not done
    RasterCoverage coverage;
    std::string error;
    std::optional<Result> made;  // when made whole
};

bool SpriteRasterizer::Assembly::plan() {
    if (strips < 2) return false;
    auto text = readFile(job.file);
    if (!text || !tooComplex(*text).empty()) return false;  // refused whole
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    // One cut short is made whole, where it is said.
    const bool isSvg = rw && IMG_isSVG(rw) && endsWithSvgClose(rw);
    if (rw) SDL_RWclose(rw);
    if (!isSvg) return false;
    auto parsed = parseRoot(*text);
    if (!parsed) return false;
    // The size SDL_image gives the whole image for this job.
    const float fw = static_cast<float>(parsed->width), fh = static_cast<float>(parsed->height);
    const float scale =
        std::min(static_cast<float>(job.width) / fw, static_cast<float>(job.height) / fh);
    w = static_cast<int>(std::ceil(fw * scale));
    h = static_cast<int>(std::ceil(fh * scale));
    if (w <= 0 || h <= (strips - 1) * rows) return false;
    unitPixels = static_cast<double>(scale) * parsed->width / parsed->viewW;
    root = std::move(*parsed);
    svg = std::move(*text);
    return true;
}

bool SpriteRasterizer::Assembly::run(int index) {
    std::call_once(planned, [this] { cut = plan(); });
    if (cut)
        rasterizeStrip(index);
    else if (index == 0)
        made = whole(job);
    std::lock_guard lock(mutex);
    return --left == 0;
}

void SpriteRasterizer::Assembly::rasterizeStrip(int index) {
    const int y0 = index * rows;
    // The last strip takes the rows left, however many the image has.
    const int n = index == strips - 1 ? h - y0 : rows;
    // The same drawing with its root's size and view narrowed to these rows,
    // at one pixel per unit: the rows come out as they would in the whole.
    char size[256];
    std::snprintf(size, sizeof size,
                  " width=\"%.9g\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\">",
                  root.viewW * unitPixels, n, root.viewX, root.viewY + y0 / unitPixels, root.viewW,
                  n / unitPixels);
    std::string text;
    text.reserve(svg.size() + sizeof size);
    text.append(svg, 0, root.begin);
    text += "<svg";
    text += root.otherAttributes;
    text += size;
    text.append(svg, root.end, std::string::npos);
    SDL_Surface* strip = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
        strip = IMG_LoadSizedSVG_RW(rw, 0, 0);
        SDL_RWclose(rw);
    }
    std::string failed;
    if (!strip)
        failed = IMG_GetError();
    else if (strip->format->BytesPerPixel != 4 || !strip->format->Amask)
        failed = "unexpected pixel format";
    SDL_Surface* to = nullptr;
    if (failed.empty()) {
        std::lock_guard lock(mutex);
        if (!surface)
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) failed = SDL_GetError();
        to = surface;
    }
    // Each strip writes its own rows: no lock needed.
    RasterCoverage c;
    if (to) {
        c = convertRows(strip, to, y0, std::min(n, strip->h), std::min(w, strip->w));
        if (strip->h < n) c.opaque = false;
    }
    if (strip) SDL_FreeSurface(strip);
    std::lock_guard lock(mutex);
    coverage.add(c);
    if (!failed.empty() && error.empty()) error = failed;
}

SpriteRasterizer::Result SpriteRasterizer::Assembly::result() {
    if (made) return std::move(*made);
    if (!error.empty() || !surface) {
        Result r;
        r.job = job;
        r.error = error.empty() ? "nothing rasterised" : error;
        return r;
    }
    SDL_Surface* s = surface;
    surface = nullptr;
    return finish(job, s, coverage);
}

SpriteRasterizer::Result SpriteRasterizer::Assembly::whole(Job job) {
    SDL_Surface* loaded = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(job.file.c_str(), "rb")) {
        // Call the decoder the file really is, not whatever IMG_Load guesses.
        if (IMG_isSVG(rw)) {
            std::string why;
            if (!endsWithSvgClose(rw))
                why = "not a whole SVG: it does not end with </svg>";
            else if (auto text = readFile(job.file); !text)
                why = "cannot read the file";
            else
                why = tooComplex(*text);
            if (why.empty())
                loaded = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
            else
                IMG_SetError("%s", why.c_str());
        } else if (IMG_isPNG(rw)) {
            loaded = IMG_LoadPNG_RW(rw);
        } else {
            IMG_SetError("not an SVG or PNG image");
        }
        SDL_RWclose(rw);
    }
    Result failed;
    if (!loaded) {
        failed.job = std::move(job);
        failed.error = IMG_GetError();
        if (failed.error.empty()) failed.error = "cannot read the file";
        return failed;
    }
    SDL_Surface* s = loaded;
    if (!(loaded->format->BytesPerPixel == 4 && loaded->format->Amask)) {
        s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!s) {
            failed.job = std::move(job);
            failed.error = SDL_GetError();
            return failed;
        }
    }
    // To ARGB8888 in place: no second copy of the pixels.
    const RasterCoverage c = convertRows(s, s, 0, s->h, s->w);
    return finish(std::move(job), s, c);
}

SpriteRasterizer::SpriteRasterizer(unsigned threads, std::size_t holdBytes)
    : holdBytes_(holdBytes) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

SpriteRasterizer::~SpriteRasterizer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& r : results_)
        if (r.surface) SDL_FreeSurface(r.surface);
}

std::size_t SpriteRasterizer::bytesOf(const Result& r) {
    return r.surface
               ? static_cast<std::size_t>(r.surface->pitch) * static_cast<std::size_t>(r.surface->h)
               : 0;
}

void SpriteRasterizer::enqueue(std::shared_ptr<Assembly> whole) {
    auto area = [](const Assembly& a) { return static_cast<long>(a.job.width) * a.job.height; };
    for (int i = 0; i < whole->strips; ++i) {
        auto at = tasks_.end();
        if (whole->shown)
            at = std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& t) {
                return !t.whole->shown || area(*t.whole) < area(*whole);
            });
        tasks_.insert(at, {whole, i});
    }
}

void SpriteRasterizer::request(std::vector<Job> jobs) {
    {
        std::lock_guard lock(mutex_);
        for (auto& job : jobs) {
            const bool shown = job.shown;
            auto whole = std::make_shared<Assembly>(std::move(job), kStripPixels);
            whole->shown = shown;
            enqueue(std::move(whole));
        }
    }
    wake_.notify_all();
}

std::optional<SpriteRasterizer::Job> SpriteRasterizer::jobAt(const std::string& file, float width,
                                                             float height, float scale,
                                                             int maxWidth, int maxHeight,
                                                             bool orSmaller, bool shown) {
    if (!(scale > 0)) return std::nullopt;  // drawn at no size (or not a number)
    // Never larger than it can usefully be drawn: twice the window either way.
    if (width > 0 && height > 0)
        scale = std::min(
            {scale, static_cast<float>(maxWidth) / width, static_cast<float>(maxHeight) / height});
    if (!std::isfinite(scale)) return std::nullopt;
    float& asked = requested_[file];
    if (orSmaller ? std::abs(asked - scale) <= scale * 0.001f : asked >= scale * 0.999f)
        return std::nullopt;
    asked = scale;
    auto pixels = [](float side, float scale, int most) {
        const float p = std::round(side * scale);
        return p >= 1 ? static_cast<int>(std::min(p, static_cast<float>(most))) : 1;
    };
    return Job{file, pixels(width, scale, std::max(1, maxWidth)),
               pixels(height, scale, std::max(1, maxHeight)), scale, shown};
}

void SpriteRasterizer::requestAt(const std::string& file, float width, float height, float scale,
                                 int maxWidth, int maxHeight, bool orSmaller) {
    if (auto job = jobAt(file, width, height, scale, maxWidth, maxHeight, orSmaller))
        request({std::move(*job)});
}

float SpriteRasterizer::requestedScale(const std::string& file) const {
    auto it = requested_.find(file);
    return it == requested_.end() ? 0.0f : it->second;
}

template <class Take>
void SpriteRasterizer::moveResults(std::vector<Result>& out, Take take) {
    auto kept = results_.begin();
    for (auto& r : results_) {
        if (take(r)) {
            if (!r.job.shown) held_ -= bytesOf(r);
            out.push_back(std::move(r));
        } else {
            if (&*kept != &r) *kept = std::move(r);
            ++kept;
        }
    }
    results_.erase(kept, results_.end());
}

void SpriteRasterizer::collect(std::vector<Result>& out, std::size_t budgetBytes) {
    {
        std::lock_guard lock(mutex_);
        std::size_t taken = 0;
        bool any = false;
        moveResults(out, [&](const Result& r) {
            if (r.job.shown) return true;
            const std::size_t bytes = bytesOf(r);
            if (any && taken + bytes > budgetBytes) return false;
            any = true;
            taken += bytes;
            return true;
        });
    }
    wake_.notify_all();
}

bool SpriteRasterizer::collectWaitingFor(const std::string& file, std::vector<Result>& out,
                                         std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // Its strips not begun go first in line, made whatever the hold.
    std::stable_partition(tasks_.begin(), tasks_.end(), [&](const Task& t) {
        if (t.whole->job.file != file) return false;
        t.whole->shown = true;
        return true;
    });
    wake_.notify_all();
    auto ready = [&] {
        if (std::any_of(results_.begin(), results_.end(),
                        [&](const Result& r) { return r.job.file == file; }))
            return true;
        // Never asked for, or lost: nothing more will come.
        return tasks_.empty() && running_ == 0;
    };
    bool done = true;
    if (threads_.empty()) {
        // No workers (a page): its strips are first in line, made here.
        while (!ready()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                done = false;
                break;
            }
            runTask(lock);
        }
    } else if (deadline == std::chrono::steady_clock::time_point::max()) {
        done_.wait(lock, ready);
    } else {
        done = done_.wait_until(lock, deadline, ready);
    }
    moveResults(out, [&](const Result& r) { return r.job.shown || r.job.file == file; });
    lock.unlock();
    wake_.notify_all();
    return done;
}

void SpriteRasterizer::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Shown ones are first in line: when the front one may not start,
        // none may.
        wake_.wait(lock, [this] { return stop_ || mayStart(); });
        if (stop_) return;
        runTask(lock);
    }
}

bool SpriteRasterizer::mayStart() const {
    return !tasks_.empty() && (tasks_.front().whole->shown || held_ < holdBytes_);
}

void SpriteRasterizer::runTask(std::unique_lock<std::mutex>& lock) {
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    ++running_;
    lock.unlock();
    std::optional<Result> done;
    if (task.whole->run(task.strip)) done = task.whole->result();
    lock.lock();
    if (done) {
        done->job.shown = task.whole->shown;
        if (!done->job.shown) held_ += bytesOf(*done);
        results_.push_back(std::move(*done));
    }
    --running_;
    done_.notify_all();
}

void SpriteRasterizer::workFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    std::unique_lock lock(mutex_);
    do {
        if (!threads_.empty() || !mayStart()) return;
        runTask(lock);
    } while (Clock::now() < end);
}

SpriteRasterizer::Result SpriteRasterizer::rasterize(Job job, int stripPixels) {
    Assembly a(std::move(job), stripPixels);
    for (int i = 0; i < a.strips; ++i) a.run(i);
    return a.result();
}

}  // namespace backend
