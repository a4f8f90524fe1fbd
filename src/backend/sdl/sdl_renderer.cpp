#include "backend/sdl/sdl_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unordered_set>

#include "backend/sdl/affine_blit.h"
#include "backend/sdl/font_finder.h"
#include "backend/sdl/frame_stats.h"
#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace backend {
namespace {

// A sprite drawn this much larger than its image is rasterised again, bigger;
// one drawn this much smaller for this many frames, smaller.
constexpr float kGrowth = 1.02f;
// Asked for this much larger than drawn when it grows: a sprite popping in
// (scaled up over a few frames) is rasterised once or twice, not at every step.
constexpr float kGrowthHeadroom = 1.25f;
constexpr float kShrink = 1.08f;
constexpr std::uint64_t kSettleFrames = 30;
// An image no scene holds is dropped once it went undrawn this long (two
// seconds at 60 Hz: a fading scene's last frames are behind it).
constexpr std::uint64_t kDropUndrawnFrames = 120;
// One a scene still holds goes once undrawn (or unused since made) this
// long (five seconds): a hidden overlay, a pose or banner not shown for a
// while; it is rasterised again when shown.
constexpr std::uint64_t kDropHeldUndrawnFrames = 300;
constexpr std::uint64_t kDropCheckFrames = 30;
// Pixels of finished sprites a frame uploads besides those it draws: a
// scene's other sprites arrive over a few frames, none of them a hitch.
constexpr std::size_t kUploadBytesPerFrame = 2u << 20;
// The most a frame waits for sprites being made (past a scene's first
// frame): a flash shown the frame after instead of one frame four times
// as long.
constexpr std::chrono::microseconds kImageWait{3000};

// The added half rounds to the nearest step, so 0.5 becomes 128.
SDL_Color toSdl(const engine::Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_FPoint lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Texture cache keys for text carry size, colour and wrapping.
std::string textKey(const std::string& text, int size, SDL_Color c, int wrap, int align,
                    int outline) {
    return std::to_string(size) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
           std::to_string(c.b) + ":" + std::to_string(wrap) + "," + std::to_string(align) + "," +
           std::to_string(outline) + ":" + text;
}

// Design pixels to window pixels, the way SDL's logical size letterboxes.
float fitScale(int w, int h) {
    // The smaller ratio wins so that both sides fit: a window twice the design's width but 1.5
    // times its height gives 1.5, with bars left and right.
    return std::min(static_cast<float>(w) / SdlRenderer::kWidth,
                    static_cast<float>(h) / SdlRenderer::kHeight);
}

// An item is drawn with its corners at most this many window sizes across.
constexpr float kWidestItem = 16;

// Brings an item's corners (window pixels from the view's corner) within
// reach of whole pixel positions: false when it is nowhere near the view (or
// not a number); one wider than kWidestItem views (an object's scale of 1e9)
// is shrunk about the view's centre, which keeps what is seen there.
bool fitToView(std::array<SDL_FPoint, 4>& c, float viewW, float viewH) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const SDL_FPoint& p : c) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // A view's size of margin: a text may reach a little past its box.
    if (x1 < -viewW || x0 > 2 * viewW || y1 < -viewH || y0 > 2 * viewH) return false;
    const float widest = kWidestItem * std::max(viewW, viewH);
    const float extent = std::max(x1 - x0, y1 - y0);
    if (extent > widest) {
        const float k = widest / extent, mx = viewW / 2, my = viewH / 2;
        for (SDL_FPoint& p : c) p = {mx + (p.x - mx) * k, my + (p.y - my) * k};
    }
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<SpriteRasterizer> rasterizer)
    : renderer_(renderer), rasterizer_(std::move(rasterizer)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_.texture = SDL_CreateTextureFromSurface(renderer_, s);
    white_.w = white_.h = 4;
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string(info.name) == "software";
    whitePixels_.fill(0xFFFFFFFFu);
    white_.pixels = {reinterpret_cast<const std::uint8_t*>(whitePixels_.data()), 16, 4, 4};
    if (software_) compositor_ = std::make_unique<SoftwareCompositor>(drawingThreads());

    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        engine::Log::error(std::string("text disabled: ") + TTF_GetError());
    fontFile_ = findFont();
    layout();
}

SdlRenderer::~SdlRenderer() {
    rasterizer_.reset();
    for (auto& r : received_)
        if (r.surface) SDL_FreeSurface(r.surface);
    for (auto& [k, img] : images_) {
        if (img.texture) SDL_DestroyTexture(img.texture);
        dropStretched(img);
    }
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
}

void SdlRenderer::prepare(engine::World& world, SpriteRasterizer& rasterizer, int outputWidth,
                          int outputHeight) {
    const float scale = fitScale(outputWidth, outputHeight);
    // In one batch, so that the workers start on the largest shown one.
    std::vector<SpriteRasterizer::Job> jobs;
    auto ask = [&](const engine::Sprite* sprite, float drawnScale, bool shown) {
        if (!sprite || rasterizer.requestedScale(sprite->file) > 0) return;
        if (auto job = rasterizer.jobAt(sprite->file, sprite->size.x, sprite->size.y, drawnScale,
                                        2 * outputWidth, 2 * outputHeight, false, shown))
            jobs.push_back(std::move(*job));
    };
    auto natural = [&](const engine::Sprite* sprite) {
        return sprite ? scale / sprite->pixelsPerUnit : 0.0f;
    };
    for (const auto* r : world.components<engine::SpriteRenderer>())
        if (r->object().activeInHierarchy()) ask(r->sprite.get(), natural(r->sprite.get()), true);
    // A UI image at the size of its box, as it is drawn.
    for (const auto* i : world.components<engine::UIImage>()) {
        const engine::Sprite* sprite = i->sprite.get();
        if (!sprite || !i->object().activeInHierarchy()) continue;
        const engine::UIRect* rect = i->rect();
        const engine::UIRect::Box b = rect ? rect->canvasBox() : engine::UIRect::Box{};
        const glm::vec2 box = b.max - b.min;
        const float drawn = std::max(sprite->size.x > 0 ? box.x * scale / sprite->size.x : 0.0f,
                                     sprite->size.y > 0 ? box.y * scale / sprite->size.y : 0.0f);
        ask(sprite, drawn > 0 ? drawn : natural(sprite), true);
    }
    // The others a scene holds ahead too, but a hidden overlay over much of
    // the window (a flash, a frame, a panel) only once it is shown: each
    // would hold a window's worth of pixels for nothing meanwhile.
    const float overlayPixels = static_cast<float>(outputWidth) * outputHeight / 4;
    world.system<engine::AssetStore>().forEachHeld<engine::Sprite>(
        [&](const std::string&, const engine::Sprite& sprite) {
            const float s = natural(&sprite);
            if (sprite.size.x * s * sprite.size.y * s < overlayPixels) ask(&sprite, s, false);
        });
    rasterizer.request(std::move(jobs));
}

void SdlRenderer::prepare(engine::World& world) {
    waitAllFrame_ = frame_ + 1;  // a new scene's first frame shows it whole
    layout();
    prepare(world, *rasterizer_, outputW_, outputH_);
}

void SdlRenderer::dropUnheld(engine::World& world) {
    if (frame_ < nextDropCheck_) return;
    nextDropCheck_ = frame_ + kDropCheckFrames;
    std::unordered_set<std::string> held;
    world.system<engine::AssetStore>().forEachHeld<engine::Sprite>(
        [&](const std::string&, const engine::Sprite& sprite) { held.insert(sprite.file); });
    bool dropped = false;
    for (auto it = images_.begin(); it != images_.end();) {
        Image& img = it->second;
        // A held overlay over much of the window goes as soon as an unheld
        // image would: it is hidden, and holds a window's worth of pixels.
        const bool overlay = static_cast<std::uint64_t>(img.w) * img.h * 4 >=
                             static_cast<std::uint64_t>(outputW_) * outputH_;
        const std::uint64_t keep =
            held.count(it->first) && !overlay ? kDropHeldUndrawnFrames : kDropUndrawnFrames;
        if (img.failed || img.lastDrawn + keep > frame_) {
            ++it;
            continue;
        }
        flushDraws();  // a kept draw may read it
        if (img.texture) SDL_DestroyTexture(img.texture);
        dropStretched(img);
        rasterizer_->forget(it->first);
        it = images_.erase(it);
        dropped = true;
    }
#ifdef __GLIBC__
    // The freed pixels and the rasteriser's parse buffers go back to the
    // system, not kept in the heap for the next image.
    if (dropped) malloc_trim(0);
#endif
}

void SdlRenderer::layout() {
    int w = 0, h = 0;
    // With no usable size the previous layout stays, so a scale of zero is never stored for
    // windowToDesign to divide by.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    outputW_ = w;
    outputH_ = h;
    scale_ = fitScale(w, h);
    // As SDL_RenderSetLogicalSize places it: whole pixels, centred.
    const int vw = std::min(w, static_cast<int>(std::floor(kWidth * scale_)));
    const int vh = std::min(h, static_cast<int>(std::floor(kHeight * scale_)));
    // An odd spare pixel goes to the right or the bottom: 101 left over gives a bar of 50 before
    // the view and 51 after it.
    view_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

glm::vec2 SdlRenderer::windowToDesign(SDL_Window* window, float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Window coordinates may be points, not pixels (high-density screens).
    const float px = ww > 0 ? static_cast<float>(outputW_) / static_cast<float>(ww) : 1.0f;
    const float py = wh > 0 ? static_cast<float>(outputH_) / static_cast<float>(wh) : 1.0f;
    // With an output of 2560 pixels for a window 1280 wide, x = 100 becomes 200; a view starting
    // at 80 and a scale of 2 then give 60. Points in the bars come out outside the design area,
    // and y still grows downward.
    return {(x * px - static_cast<float>(view_.x)) / scale_,
            (y * py - static_cast<float>(view_.y)) / scale_};
}

void SdlRenderer::receive(const std::string* file, std::chrono::steady_clock::time_point deadline) {
    if (file)
        rasterizer_->collectWaitingFor(*file, received_, deadline);
    else
        rasterizer_->collect(received_, kUploadBytesPerFrame);
    for (auto& r : received_) {
        Image& img = images_[r.job.file];
        // Asked again at another size meanwhile: that one is on its way.
        if (img.texture && r.surface &&
            std::abs(r.job.scale - rasterizer_->requestedScale(r.job.file)) >
                r.job.scale * 0.001f) {
            SDL_FreeSurface(r.surface);
            r.surface = nullptr;
            continue;
        }
        if (!r.surface) {
            if (!img.texture && !img.failed)
                engine::Log::error("cannot draw image " + r.job.file + ": " + r.error);
            img.failed = !img.texture;
            continue;
        }
        PixelView pixels;
        SDL_Texture* tex = upload(r.surface, &pixels);
        if (tex) {
            dropStretched(img);
            img.pixels = pixels;
            if (img.texture) SDL_DestroyTexture(img.texture);
            img.texture = tex;
            img.w = r.surface->w;
            img.h = r.surface->h;
            img.scale = r.job.scale;
            const float fw = static_cast<float>(std::max(1, r.w));
            const float fh = static_cast<float>(std::max(1, r.h));
            img.u0 = static_cast<float>(r.content.x) / fw;
            img.u1 = static_cast<float>(r.content.x + r.content.w) / fw;
            img.v0 = 1.0f - static_cast<float>(r.content.y + r.content.h) / fh;
            img.v1 = 1.0f - static_cast<float>(r.content.y) / fh;
            img.opaque = r.opaque;
            img.failed = false;
            img.lastDrawn = std::max(img.lastDrawn, frame_);  // made now: kept a while undrawn
        }
        SDL_FreeSurface(r.surface);
        r.surface = nullptr;
    }
    received_.clear();
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface, PixelView* pixels) {
    // Software: streaming, so that its pixels can be read in place (turned sprites).
    SDL_Texture* tex = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    // The software renderer locks a streaming texture on its own pixels,
    // which stay where they are until the texture goes.
    void* at = nullptr;
    int pitch = 0;
    if (tex && pixels && software_ && SDL_LockTexture(tex, nullptr, &at, &pitch) == 0) {
        *pixels = {static_cast<const std::uint8_t*>(at), pitch, surface->w, surface->h};
        SDL_UnlockTexture(tex);
    }
    return tex;
}

void SdlRenderer::flushDraws() {
    if (!compositor_ || !compositor_->pending()) return;
    SDL_RenderFlush(renderer_);
    compositor_->run(surface_);
}

std::uint64_t SdlRenderer::textureBytes() const {
    std::uint64_t pixels = 0;
    for (const auto& [file, img] : images_) {
        if (img.texture) pixels += static_cast<std::uint64_t>(img.w) * img.h;
        if (img.stretched)
            pixels += static_cast<std::uint64_t>(img.stretched->w) * img.stretched->h;
    }
    for (const auto& [key, t] : texts_)
        if (t.texture) pixels += static_cast<std::uint64_t>(t.w) * t.h;
    return 4 * pixels;
}

SdlRenderer::Image* SdlRenderer::image(const engine::Sprite& sprite, float drawnScale) {
    auto it = images_.find(sprite.file);
    if (it == images_.end() || (!it->second.texture && !it->second.failed)) {
        // Not prepared: ask now, and wait (a frame that stalls, once).
        flushDraws();  // the textures may change
        if (rasterizer_->requestedScale(sprite.file) <= 0)
            rasterizer_->requestAt(sprite.file, sprite.size.x, sprite.size.y, drawnScale,
                                   2 * outputW_, 2 * outputH_);
        receive(&sprite.file, waitForImages_ || frame_ <= waitAllFrame_
                                  ? std::chrono::steady_clock::time_point::max()
                                  : waitUntil_);
        it = images_.find(sprite.file);
        if (it == images_.end()) return nullptr;  // not made yet: drawn once it is
    }
    Image& img = it->second;
    if (!img.texture) return nullptr;
    img.lastDrawn = frame_;
    img.file = &it->first;
    img.fileW = sprite.size.x;
    img.fileH = sprite.size.y;
    const float asked = rasterizer_->requestedScale(sprite.file);
    if (drawnScale > asked * kGrowth) {
        // Drawn larger than rasterised: a sharper one is made meanwhile.
        rasterizer_->requestAt(sprite.file, sprite.size.x, sprite.size.y,
                               drawnScale * kGrowthHeadroom, 2 * outputW_, 2 * outputH_);
        img.smallerSince = 0;
    } else if (drawnScale * kShrink < asked && drawnScale > 0) {
        // Drawn smaller for a while (a UI box smaller than its image): made
        // at the largest size it took meanwhile, so that it is copied 1:1
        // instead of scaled every frame.
        if (img.smallerSince == 0) {
            img.smallerSince = frame_;
            img.smallerPeak = drawnScale;
        }
        img.smallerPeak = std::max(img.smallerPeak, drawnScale);
        if (frame_ >= img.smallerSince + kSettleFrames) {
            rasterizer_->requestAt(sprite.file, sprite.size.x, sprite.size.y, img.smallerPeak,
                                   2 * outputW_, 2 * outputH_, true);
            img.smallerSince = 0;
        }
    } else {
        img.smallerSince = 0;
    }
    return &img;
}

void SdlRenderer::setBlend(SDL_Texture* tex, bool opaque, SDL_Color color) {
    // An opaque image at full alpha looks the same without blending, so it is copied plainly.
    // These settings stay on the texture, which other items share, so they are set again before
    // each draw.
    SDL_SetTextureBlendMode(tex,
                            opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
}

void SdlRenderer::drawQuad(Image& img, const Corners& c, SDL_Color color, float u0, float v0,
                           float u1, float v1) {
    // corners: bottom-left, bottom-right, top-right, top-left of the image, on
    // screen (y down).
    const float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y;  // along the image's width
    const float bx = c[3].x - c[0].x, by = c[3].y - c[0].y;  // along its height (upward)
    if (std::hypot(ax, ay) < 0.01f || std::hypot(bx, by) < 0.01f) return;
    const bool upright = std::abs(ay) < 0.01f && std::abs(bx) < 0.01f && ax > 0 && by < 0;
    SDL_Surface* target = softwareSurface();
    if (target && compositor_ && img.pixels.pixels) {
        drawSoftware(img, c, color, u0, v0, u1, v1, upright);
        return;
    }
    if (upright) {
        // A copy: 1:1 when drawn at the size it was rasterised at.
        const float tw = static_cast<float>(img.w), th = static_cast<float>(img.h);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)),
                     static_cast<int>(std::lround((1.0f - v1) * th)),
                     std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                     std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
        SDL_FRect dst{c[3].x, c[3].y, ax, -by};
        if (std::abs(dst.w - static_cast<float>(src.w)) < 1.0f &&
            std::abs(dst.h - static_cast<float>(src.h)) < 1.0f) {
            setBlend(img.texture, img.opaque, color);
            SDL_Rect whole{static_cast<int>(std::lround(dst.x)),
                           static_cast<int>(std::lround(dst.y)), src.w, src.h};
            SDL_RenderCopy(renderer_, img.texture, &src, &whole);
            return;
        }
        // Scaled: SDL's software renderer would stretch into a new surface
        // on every draw; the direct blit below makes none.
        if (!target) {
            setBlend(img.texture, img.opaque, color);
            SDL_RenderCopyF(renderer_, img.texture, &src, &dst);
            return;
        }
    }
    // Turned, mirrored or scaled: no turned or stretched copy of the image.
    if (std::abs(ay) > 0.01f || std::abs(bx) > 0.01f) drewRotated_ = true;
    if (target) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(img.texture, nullptr, &pixels, &pitch) == 0) {
            SDL_RenderFlush(renderer_);  // what was drawn before goes first
            Corners onTarget = c;
            for (auto& p : onTarget) {
                p.x += static_cast<float>(viewport_.x);
                p.y += static_cast<float>(viewport_.y);
            }
            blitAffine({static_cast<const std::uint8_t*>(pixels), pitch, img.w, img.h}, u0, v0, u1,
                       v1, onTarget, color, target, viewport_, img.opaque && color.a == 255);
            SDL_UnlockTexture(img.texture);
            return;
        }
    }
    // Elsewhere: two textured triangles.
    setBlend(img.texture, img.opaque, {255, 255, 255, color.a});
    SDL_SetTextureAlphaMod(img.texture, 255);
    SDL_Vertex v[4] = {{c[0], color, {u0, 1.0f - v0}},
                       {c[1], color, {u1, 1.0f - v0}},
                       {c[2], color, {u1, 1.0f - v1}},
                       {c[3], color, {u0, 1.0f - v1}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, img.texture, v, 4, kQuad, 6);
}

void SdlRenderer::dropStretched(Image& img) {
    if (img.stretched) SDL_FreeSurface(img.stretched);
    img.stretched = nullptr;
    img.sameStretchFrames = 0;
}

const SDL_Surface* SdlRenderer::stretched(Image& img, const Image::Stretch& as) {
    // Drawn so on this many frames in a row first: a size that changes
    // every frame (a pulse, a particle growing) is never stretched.
    constexpr int kSteadyFrames = 3;
    if (img.stretched && img.stretchedAs == as) {
        img.lastStretchFrame = frame_;
        return img.stretched;
    }
    if (img.lastStretchFrame + 1 == frame_ && img.lastStretch == as)
        ++img.sameStretchFrames;
    else if (img.lastStretchFrame != frame_)
        img.sameStretchFrames = 1;
    else
        img.sameStretchFrames = 0;  // drawn twice a frame at two sizes
    img.lastStretch = as;
    img.lastStretchFrame = frame_;
    if (img.sameStretchFrames < kSteadyFrames) return nullptr;
    flushDraws();  // a kept draw may read the old one
    dropStretched(img);
    img.stretched = SDL_CreateRGBSurfaceWithFormat(0, as.w, as.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!img.stretched) return nullptr;
    resample(img.pixels, as.u0, as.v0, as.u1, as.v1, img.stretched);
    img.stretchedAs = as;
    // Held smaller than made (a pose after its pop): made again at this
    // size, which then replaces both copies.
    const float partW = (as.u1 - as.u0) * static_cast<float>(img.w);
    const float partH = (as.v1 - as.v0) * static_cast<float>(img.h);
    const float w = static_cast<float>(as.w), h = static_cast<float>(as.h);
    if (img.file && w * kShrink < partW && h * kShrink < partH)
        rasterizer_->requestAt(*img.file, img.fileW, img.fileH,
                               img.scale * std::max(w / partW, h / partH), 2 * outputW_,
                               2 * outputH_, true);
    return img.stretched;
}

void SdlRenderer::drawSoftware(Image& img, const Corners& c, SDL_Color color, float u0, float v0,
                               float u1, float v1, bool upright) {
    Corners at = c;
    const float tw = static_cast<float>(img.w), th = static_cast<float>(img.h);
    const float w = (u1 - u0) * tw, h = (v1 - v0) * th;
    const float dw = c[1].x - c[0].x, dh = c[0].y - c[3].y;
    const bool ownSize = std::abs(dw - std::round(w)) < 1.0f && std::abs(dh - std::round(h)) < 1.0f;
    if (upright && !ownSize && dw >= 1.0f && dh >= 1.0f) {
        const Image::Stretch as{
            static_cast<int>(std::lround(dw)), static_cast<int>(std::lround(dh)), u0, v0, u1, v1};
        if (const SDL_Surface* s = stretched(img, as)) {
            const float x0 = std::round(c[3].x) + static_cast<float>(viewport_.x);
            const float y0 = std::round(c[3].y) + static_cast<float>(viewport_.y);
            const float sw = static_cast<float>(as.w), sh = static_cast<float>(as.h);
            compositor_->blit({static_cast<const std::uint8_t*>(s->pixels), s->pitch, s->w, s->h},
                              0, 0, 1, 1,
                              {SDL_FPoint{x0, y0 + sh}, SDL_FPoint{x0 + sw, y0 + sh},
                               SDL_FPoint{x0 + sw, y0}, SDL_FPoint{x0, y0}},
                              color, viewport_, img.opaque && color.a == 255);
            return;
        }
    }
    if (upright && ownSize) {
        // Drawn at the size it was rasterised at: on whole pixels, texel for
        // pixel, as SDL's copy placed it.
        const float x0 = std::round(c[3].x), y0 = std::round(c[3].y);
        const float sx = std::round(u0 * tw), sy = std::round((1.0f - v1) * th);
        const float sw = std::max(1.0f, std::round(w)), sh = std::max(1.0f, std::round(h));
        at = {SDL_FPoint{x0, y0 + sh}, SDL_FPoint{x0 + sw, y0 + sh}, SDL_FPoint{x0 + sw, y0},
              SDL_FPoint{x0, y0}};
        u0 = sx / tw;
        u1 = (sx + sw) / tw;
        v1 = 1.0f - sy / th;
        v0 = 1.0f - (sy + sh) / th;
    } else if (std::abs(c[1].y - c[0].y) > 0.01f || std::abs(c[3].x - c[0].x) > 0.01f) {
        drewRotated_ = true;
    }
    for (auto& p : at) {
        p.x += static_cast<float>(viewport_.x);
        p.y += static_cast<float>(viewport_.y);
    }
    compositor_->blit(img.pixels, u0, v0, u1, v1, at, color, viewport_,
                      img.opaque && color.a == 255);
}

void SdlRenderer::drawRadial(const Image& img, const Corners& c, SDL_Color color, float amount,
                             bool counterClockwise) {
    SDL_Texture* tex = img.texture;
    // A fan from the centre, clockwise from the top, over `amount` of a turn.
    constexpr int kSegments = 64;
    vertices_.clear();
    indices_.clear();
    auto at = [&](float u, float v) {
        SDL_FPoint bottom = lerp(c[0], c[1], u), top = lerp(c[3], c[2], u);
        SDL_FPoint p = lerp(bottom, top, v);
        // In the texture's own part of the image.
        float tu = std::clamp((u - img.u0) / (img.u1 - img.u0), 0.0f, 1.0f);
        float tv = std::clamp((v - img.v0) / (img.v1 - img.v0), 0.0f, 1.0f);
        return SDL_Vertex{p, color, {tu, 1.0f - tv}};
    };
    vertices_.push_back(at(0.5f, 0.5f));
    int steps = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    for (int i = 0; i <= steps; ++i) {
        float a = amount * 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) /
                  static_cast<float>(steps);
        float dx = std::sin(a) * (counterClockwise ? -1.0f : 1.0f), dy = std::cos(a);
        // Project the direction onto the unit square's edge.
        float k = 0.5f / std::max(std::abs(dx), std::abs(dy));
        vertices_.push_back(at(0.5f + dx * k, 0.5f + dy * k));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    flushDraws();
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

TTF_Font* SdlRenderer::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), size);
    if (!f && !fontMissingReported_) {
#ifdef _WIN32
        engine::Log::error(
            "no font for texts (fonts\\DejaVuSans-Bold.ttf beside the game is missing)");
#else
        engine::Log::error("no font for texts (install fonts-dejavu-core)");
#endif
        fontMissingReported_ = true;
    }
    fonts_[size] = f;
    return f;
}

SdlRenderer::Text& SdlRenderer::textTexture(const std::string& text, int size, SDL_Color color,
                                            int wrap, int align, int outline) {
    std::string key = textKey(text, size, color, wrap, align, outline);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // Texts change (scores, timers): drop the ones not drawn for a while.
        if (texts_.size() > 256) {
            flushDraws();  // a kept draw may read one
            if (frame_ > kTextKeptFrames) dropTexts(frame_ - kTextKeptFrames);
        }
        Text entry;
        entry.size = size;
        if (TTF_Font* f = font(size)) {
            SDL_Surface* s = nullptr;
            if (wrap > 0) {
                TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                           : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER);
                s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                   static_cast<Uint32>(wrap));
            } else {
                // The fonts are shared by size: the edge is set for this one text.
                TTF_SetFontOutline(f, outline);
                s = TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
                TTF_SetFontOutline(f, 0);
            }
            if (s) {
                // Software: read in place by the compositor, as sprites are.
                SDL_Surface* argb =
                    software_ ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
                if (argb) {
                    entry.texture = upload(argb, &entry.pixels);
                    SDL_FreeSurface(argb);
                } else {
                    entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
                }
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.w = s->w;
                entry.h = s->h;
                if (entry.texture) textBytes_ += 4 * static_cast<std::uint64_t>(s->w) * s->h;
                SDL_FreeSurface(s);
            }
        }
        it = texts_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    if (it->second.texture) {
        SDL_SetTextureColorMod(it->second.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(it->second.texture, color.a);
    }
    return it->second;
}

void SdlRenderer::dropTexts(std::uint64_t drawnSince) {
    bool dropped = false;
    for (auto t = texts_.begin(); t != texts_.end();) {
        if (t->second.lastUsed >= drawnSince) {
            ++t;
            continue;
        }
        if (t->second.texture) {
            SDL_DestroyTexture(t->second.texture);
            textBytes_ -= 4 * static_cast<std::uint64_t>(t->second.w) * t->second.h;
        }
        t = texts_.erase(t);
        dropped = true;
    }
    if (!dropped) return;
    std::set<int> used;
    for (const auto& [key, t] : texts_) used.insert(t.size);
    for (auto f = fonts_.begin(); f != fonts_.end();) {
        // A size without a font stays known as one.
        if (!f->second || used.count(f->first)) {
            ++f;
            continue;
        }
        TTF_CloseFont(f->second);
        f = fonts_.erase(f);
    }
}

void SdlRenderer::drawTextAt(const std::string& text, int size, SDL_Color color, float x, float y,
                             int align, int outline) {
    // x, y in window pixels; size in window pixels.
    if (text.empty()) return;
    Text& t = textTexture(text, size, color, 0, 1, outline);
    if (!t.texture) return;
    float left = align == 0   ? x
                 : align == 2 ? x - static_cast<float>(t.w)
                              : x - static_cast<float>(t.w) / 2;
    SDL_Rect dst{static_cast<int>(std::lround(left)),
                 static_cast<int>(std::lround(y - static_cast<float>(t.h) / 2)), t.w, t.h};
    if (compositor_ && surface_ && t.pixels.pixels) {
        const float x0 = static_cast<float>(dst.x + viewport_.x);
        const float y0 = static_cast<float>(dst.y + viewport_.y);
        const float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
        compositor_->blit(t.pixels, 0, 0, 1, 1,
                          {SDL_FPoint{x0, y0 + h}, SDL_FPoint{x0 + w, y0 + h},
                           SDL_FPoint{x0 + w, y0}, SDL_FPoint{x0, y0}},
                          color, viewport_, false);
        return;
    }
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

void SdlRenderer::drawText(const engine::DrawItem& item, const Corners& c) {
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float x = item.alignment == 0 ? minX : item.alignment == 2 ? maxX : (minX + maxX) / 2;
    if (item.fontSize < 1.0f) return;  // scaled away
    // The letters at the size they show, in window pixels.
    int size = std::max(3, static_cast<int>(std::lround(std::max(6.0f, item.fontSize) * scale_)));
    // A text keeps within its box (a longer language, a grown text size),
    // down to the readable minimum.
    if (item.baseFontSize > 0 && !item.text.empty()) {
        const Text& t = textTexture(item.text, size, toSdl(item.color));
        const float room = (maxX - minX) * 0.92f;  // a little air at the ends
        if (t.w > 0 && static_cast<float>(t.w) > room) {
            const float least = engine::readableFontSize(item.fontSize, item.baseFontSize);
            const int base =
                std::max(3, static_cast<int>(std::lround(std::max(6.0f, least) * scale_)));
            size = std::max(
                base, static_cast<int>(static_cast<float>(size) * room / static_cast<float>(t.w)));
        }
    }
    const float y = (minY + maxY) / 2;
    if (item.outline > 0) {
        // The edge first, as wide as asked at this size, in the art's dark
        // ink at the text's own opacity; the letters over it.
        const float shrunk = static_cast<float>(size) / (std::max(6.0f, item.fontSize) * scale_);
        const int edge = std::max(1, static_cast<int>(std::lround(item.outline * scale_ * shrunk)));
        const SDL_Color ink{20, 10, 26, toSdl(item.color).a};
        // A left or right aligned edge reaches its width further out.
        const float ex = item.alignment == 0   ? x - static_cast<float>(edge)
                         : item.alignment == 2 ? x + static_cast<float>(edge)
                                               : x;
        drawTextAt(item.text, size, ink, ex, y, item.alignment, edge);
    }
    drawTextAt(item.text, size, toSdl(item.color), x, y, item.alignment);
}

void SdlRenderer::drawWorldText(const engine::DrawItem& item, const Corners& c,
                                const engine::CameraView& camera) {
    if (item.size.x <= 0 || item.size.y <= 0 || camera.size.x <= 0) return;
    // fontSize is in world units (the object's scale is in it): the camera's
    // zoom turns it into window pixels.
    const float pixelsPerUnit = world_.pixelsPerUnitY;
    const int size = static_cast<int>(std::lround(item.fontSize * pixelsPerUnit));
    if (size < 3) return;  // scaled away
    const float width = distance(c[0], c[1]);
    Text& t = textTexture(item.text, size, toSdl(item.color),
                          std::max(1, static_cast<int>(std::lround(width))), item.alignment);
    if (!t.texture) return;
    const SDL_FPoint centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    const SDL_FRect dst{centre.x - static_cast<float>(t.w) / 2,
                        centre.y - static_cast<float>(t.h) / 2, static_cast<float>(t.w),
                        static_cast<float>(t.h)};
    // Window y grows downward, so this angle is clockwise, as SDL takes it.
    const double angle =
        std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * 180.0 / static_cast<double>(M_PI);
    flushDraws();
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::drawItem(const engine::DrawItem& item, bool world,
                           const engine::CameraView& camera) {
    if (toSdl(item.color).a == 0) return;  // faded out (particles at the end of their life)
    auto world4 = item.corners();
    Corners c;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = world4[i];
        if (world) {
            const glm::vec2 rel = p - camera.center();
            c[i] = {world_.originX + rel.x * world_.pixelsPerUnitX,
                    world_.originY - rel.y * world_.pixelsPerUnitY};
        } else {
            c[i] = toOutput(p.x, kHeight - p.y);  // canvas: y up from the bottom
        }
    }
    if (!fitToView(c, static_cast<float>(view_.w), static_cast<float>(view_.h))) return;
    if (item.kind == engine::DrawKind::Text) {
        world ? drawWorldText(item, c, camera) : drawText(item, c);
        return;
    }
    Image* img = &white_;
    if (item.sprite) {
        const engine::Sprite& s = *item.sprite;
        float drawn = std::max(s.size.x > 0 ? distance(c[0], c[1]) / s.size.x : 0.0f,
                               s.size.y > 0 ? distance(c[0], c[3]) / s.size.y : 0.0f);
        img = image(s, drawn);
        if (!img) return;
    }
    SDL_Color color = toSdl(item.color);
    // A plain upright quad (a fade, a panel): a fill, where stretching the
    // small white image costs a bilinear blit of every pixel it covers.
    if (img == &white_ && item.fill == engine::DrawFill::None &&
        std::abs(c[1].y - c[0].y) < 0.01f && std::abs(c[3].x - c[0].x) < 0.01f) {
        const float x0 = std::min(c[0].x, c[1].x), y0 = std::min(c[0].y, c[3].y);
        const SDL_FRect r{x0, y0, std::max(c[0].x, c[1].x) - x0, std::max(c[0].y, c[3].y) - y0};
        if (compositor_ && surface_) {
            // As SDL fills a float rectangle: the pixels whose centres it holds.
            const int left = static_cast<int>(std::lround(r.x)),
                      top = static_cast<int>(std::lround(r.y));
            const SDL_Rect whole{left + viewport_.x, top + viewport_.y,
                                 static_cast<int>(std::lround(r.x + r.w)) - left,
                                 static_cast<int>(std::lround(r.y + r.h)) - top};
            SDL_Rect clipped;
            if (SDL_IntersectRect(&whole, &viewport_, &clipped)) compositor_->fill(clipped, color);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fill != engine::DrawFill::None && amount <= 0) return;
    // The part of the image shown, in its own 0..1 coordinates (v up).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const bool reversed = item.fillOrigin == 1;
    switch (item.fill) {
        case engine::DrawFill::None:
            break;
        case engine::DrawFill::Horizontal:
            (reversed ? u0 : u1) = reversed ? 1 - amount : amount;
            break;
        case engine::DrawFill::Vertical:
            (reversed ? v0 : v1) = reversed ? 1 - amount : amount;
            break;
        case engine::DrawFill::Radial:
            drawRadial(*img, c, color, amount, reversed);
            return;
    }
    // Only the part the texture holds (clear margins are cut off).
    u0 = std::max(u0, img->u0);
    u1 = std::min(u1, img->u1);
    v0 = std::max(v0, img->v0);
    v1 = std::min(v1, img->v1);
    if (u0 >= u1 || v0 >= v1) return;
    auto at = [&](float u, float v) { return lerp(lerp(c[0], c[1], u), lerp(c[3], c[2], u), v); };
    auto tu = [&](float u) { return (u - img->u0) / (img->u1 - img->u0); };
    auto tv = [&](float v) { return (v - img->v0) / (img->v1 - img->v0); };
    drawQuad(*img, {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, color, tu(u0), tv(v0), tu(u1),
             tv(v1));
}

// Tells whether this item hides the whole view, in which case render can leave out the background.
// A wrong yes would let the previous frame show through, so doubtful cases answer no.
bool SdlRenderer::coversView(const engine::DrawItem& item, const engine::CameraView& camera) {
    if (!item.sprite || item.kind != engine::DrawKind::Sprite) return false;
    // This looks in the cache without requesting anything; an image that has not arrived yet
    // answers no, and the background is painted.
    auto it = images_.find(item.sprite->file);
    if (it == images_.end() || !it->second.opaque || toSdl(item.color).a != 255) return false;
    auto corners = item.corners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Upright (two corners share each edge) and over the whole view.
    const bool upright = corners[0].y == corners[1].y && corners[0].x == corners[3].x;
    // For an upright item the box around its corners is the item itself, so comparing it with the
    // camera's edges is exact.
    const glm::vec2 half = camera.size / 2.0f;
    return upright && lo.x <= camera.center().x - half.x && lo.y <= camera.center().y - half.y &&
           hi.x >= camera.center().x + half.x && hi.y >= camera.center().y + half.y;
}

SDL_Surface* SdlRenderer::softwareSurface() const {
    SDL_Surface* target = software_ && target_ ? target_() : nullptr;
    if (target && target->format->format != SDL_PIXELFORMAT_RGB888 &&
        target->format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    return target;
}

void SdlRenderer::drawWorld(const engine::DrawList& list, const SDL_Rect& viewport,
                            const WorldMapping& mapping) {
    viewport_ = viewport;
    world_ = mapping;
    SDL_RenderSetViewport(renderer_, &viewport_);
    if (list.items.empty() || !coversView(list.items.front(), list.camera)) {
        SDL_Color bg = toSdl(list.camera.background);
        if (compositor_ && surface_) {
            compositor_->fill(viewport_, {bg.r, bg.g, bg.b, 255});
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer_, nullptr);
        }
    }
    for (const auto& item : list.items) drawItem(item, true, list.camera);
}

bool SdlRenderer::drawZoomedWorld(const engine::DrawList& list, SDL_Surface* surface) {
    const glm::vec2 size = list.camera.size;
    if (size.x <= 0 || size.y <= 0) return false;
    // How much larger the world shows than unzoomed; both ways alike.
    const float zoom = kWidth / size.x;
    if (zoom < 1.001f || std::abs(kHeight / size.y - zoom) > zoom * 1e-3f) return false;
    // The part of the view the camera shows, unzoomed, with a pixel to spare
    // each side for the scaling's neighbours.
    const int w = std::min(view_.w, static_cast<int>(std::ceil(view_.w / zoom)) + 2);
    const int h = std::min(view_.h, static_cast<int>(std::ceil(view_.h / zoom)) + 2);
    const SDL_Rect middle{view_.x + (view_.w - w) / 2, view_.y + (view_.h - h) / 2, w, h};
    drawWorld(list, middle, {w / 2.0f, h / 2.0f, scale_, scale_});
    SDL_RenderFlush(renderer_);
    flushDraws();
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
    composed_.resize(static_cast<std::size_t>(w) * h);
    lastZoomFrame_ = frame_;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(&composed_[static_cast<std::size_t>(y) * w],
                    pixels + static_cast<std::ptrdiff_t>(middle.y + y) * surface->pitch +
                        static_cast<std::ptrdiff_t>(middle.x) * 4,
                    static_cast<std::size_t>(w) * 4);
    // The middle's centre goes to the view's, each of its pixels `zoom` wide.
    const float cx = view_.x + view_.w / 2.0f, cy = view_.y + view_.h / 2.0f;
    const float hw = w / 2.0f * zoom, hh = h / 2.0f * zoom;
    const Corners over{SDL_FPoint{cx - hw, cy + hh}, SDL_FPoint{cx + hw, cy + hh},
                       SDL_FPoint{cx + hw, cy - hh}, SDL_FPoint{cx - hw, cy - hh}};
    const PixelView composed{reinterpret_cast<const std::uint8_t*>(composed_.data()), w * 4, w, h};
    if (compositor_)
        compositor_->blit(composed, 0, 0, 1, 1, over, {255, 255, 255, 255}, view_, true);
    else
        blitAffine(composed, 0, 0, 1, 1, over, {255, 255, 255, 255}, surface, view_, true);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void SdlRenderer::render(const engine::DrawList& list) {
    const double start = FrameStats::cpuMicros();
    ++frame_;
    waitUntil_ = std::chrono::steady_clock::now() + kImageWait;
    drewRotated_ = false;
    layout();
    receive();
    const bool letterboxed = view_.w < outputW_ || view_.h < outputH_;
    SDL_RenderSetViewport(renderer_, nullptr);
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the bars
    }
    SDL_Surface* surface = softwareSurface();
    surface_ = surface;
    if (!surface || !drawZoomedWorld(list, surface)) {
        const glm::vec2 size = glm::max(list.camera.size, glm::vec2(1e-3f));
        drawWorld(list, view_,
                  {kWidth / 2.0f * scale_, kHeight / 2.0f * scale_, scale_ * kWidth / size.x,
                   scale_ * kHeight / size.y});
    }
    SDL_RenderSetViewport(renderer_, &view_);
    viewport_ = view_;
    for (const auto& item : list.overlay) drawItem(item, false, list.camera);
    flushDraws();
    if (showStats_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_FPoint p = toOutput(8, 8), q = toOutput(760, 52);
        SDL_FRect box{p.x, p.y, q.x - p.x, q.y - p.y};
        SDL_RenderFillRectF(renderer_, &box);
        SDL_FPoint t = toOutput(20, 30);
        drawTextAt(stats_, std::max(6, static_cast<int>(std::lround(26 * scale_))),
                   {255, 255, 120, 255}, t.x, t.y, 0);
        flushDraws();
    }
    surface_ = nullptr;
    // A stretched copy not drawn for a while goes (its pixels are a second
    // copy of the image's).
    constexpr std::uint64_t kStretchKeptFrames = 120;
    if (frame_ % kStretchKeptFrames == 0)
        for (auto& [file, img] : images_)
            if (img.stretched && img.lastStretchFrame + kStretchKeptFrames < frame_)
                dropStretched(img);
    // The zoom's copy of the world (most of a window's pixels) goes with
    // the zoom.
    if (!composed_.empty() && lastZoomFrame_ + kStretchKeptFrames < frame_)
        std::vector<std::uint32_t>().swap(composed_);
    // A text that grows or counts makes a new texture each frame: over a
    // window's worth of pixels, those not drawn this frame go at once; the
    // rest once not drawn for a while.
    const std::uint64_t textBudget = 4 * static_cast<std::uint64_t>(outputW_) * outputH_;
    if (textBytes_ > textBudget)
        dropTexts(frame_);
    else if (frame_ % kStretchKeptFrames == 0 && frame_ > kTextKeptFrames)
        dropTexts(frame_ - kTextKeptFrames);
    renderMicros_ = FrameStats::cpuMicros() - start;
}

}  // namespace backend
