#include "backend/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "backend/sdl/frame_stats.h"
#include "engine/core/log.h"

namespace backend {
namespace {

// Debian's fonts-dejavu-core; found on the system, never shipped.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

SDL_Color toSdl(const engine::Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_FPoint lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Texture cache keys for text carry size and colour.
std::string textKey(const std::string& text, int size, SDL_Color c) {
    return std::to_string(size) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
           std::to_string(c.b) + ":" + text;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && std::string(info.name) == "software";

    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        engine::Log::error(std::string("text disabled: ") + TTF_GetError());
    for (const char* f : kFontCandidates) {
        if (std::filesystem::exists(f)) {
            fontFile_ = f;
            break;
        }
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SdlRenderer::texture(const engine::Sprite& sprite) {
    auto it = textures_.find(sprite.file);
    if (it != textures_.end()) return it->second;
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
        // Call the decoder the file really is, not whatever IMG_Load guesses.
        if (IMG_isSVG(rw)) {
            int w = std::max(1, static_cast<int>(std::lround(sprite.size.x)));
            int h = std::max(1, static_cast<int>(std::lround(sprite.size.y)));
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
        } else if (IMG_isPNG(rw)) {
            surface = IMG_LoadPNG_RW(rw);
        }
        SDL_RWclose(rw);
    }
    SDL_Texture* tex = nullptr;
    if (surface) {
        tex = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    if (!tex) engine::Log::error("cannot draw image " + sprite.file + ": " + IMG_GetError());
    textures_[sprite.file] = tex;  // reported once
    return tex;
}

void SdlRenderer::drawQuad(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& c, SDL_Color color,
                           float u0, float v0, float u1, float v1) {
    // corners: bottom-left, bottom-right, top-right, top-left of the image, on
    // screen (y down). A quad is a rotated, scaled and maybe mirrored
    // rectangle: one SDL_RenderCopyExF draws it. (SDL's software renderer
    // crashes on textured geometry, so geometry is kept for radial fills.)
    const float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y;  // along the image's width
    const float bx = c[3].x - c[0].x, by = c[3].y - c[0].y;  // along its height (upward)
    const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
    if (w < 0.01f || h < 0.01f) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                 static_cast<int>(std::lround((1.0f - v1) * static_cast<float>(th))),
                 std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
                 std::max(1, static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th))))};
    // Upward on screen is -y; a mirrored quad has its height on the other side.
    const bool mirrored = ax * by - ay * bx > 0;
    const float angle = std::atan2(ay, ax) * 180.0f / static_cast<float>(M_PI);
    const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    if (std::abs(angle) > 0.01f) drewRotated_ = true;
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlRenderer::drawRadial(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& c, SDL_Color color,
                             float amount, bool counterClockwise) {
    // A fan from the centre, clockwise from the top, over `amount` of a turn.
    constexpr int kSegments = 64;
    vertices_.clear();
    indices_.clear();
    auto at = [&](float u, float v) {
        SDL_FPoint bottom = lerp(c[0], c[1], u), top = lerp(c[3], c[2], u);
        SDL_FPoint p = lerp(bottom, top, v);
        return SDL_Vertex{p, color, {u, 1.0f - v}};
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
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

TTF_Font* SdlRenderer::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), size);
    if (!f && !fontMissingReported_) {
        engine::Log::error("no font for texts (install fonts-dejavu-core)");
        fontMissingReported_ = true;
    }
    fonts_[size] = f;
    return f;
}

SdlRenderer::Text& SdlRenderer::textTexture(const std::string& text, int size, SDL_Color color) {
    std::string key = textKey(text, size, color);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // Texts change (scores, timers): drop the ones not drawn for a while.
        if (texts_.size() > 256) {
            for (auto t = texts_.begin(); t != texts_.end();) {
                if (t->second.lastUsed + 120 < frame_) {
                    if (t->second.texture) SDL_DestroyTexture(t->second.texture);
                    t = texts_.erase(t);
                } else {
                    ++t;
                }
            }
        }
        Text entry;
        if (TTF_Font* f = font(size)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
                entry.w = s->w;
                entry.h = s->h;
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

void SdlRenderer::drawTextAt(const std::string& text, int size, SDL_Color color, float x, float y,
                             int align) {
    if (text.empty()) return;
    Text& t = textTexture(text, size, color);
    if (!t.texture) return;
    float left = align == 0   ? x
                 : align == 2 ? x - static_cast<float>(t.w)
                              : x - static_cast<float>(t.w) / 2;
    SDL_FRect dst{left, y - static_cast<float>(t.h) / 2, static_cast<float>(t.w),
                  static_cast<float>(t.h)};
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

void SdlRenderer::drawText(const engine::DrawItem& item, const std::array<SDL_FPoint, 4>& c) {
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float x = item.alignment == 0 ? minX : item.alignment == 2 ? maxX : (minX + maxX) / 2;
    if (item.fontSize < 1.0f) return;  // scaled away
    int size = std::max(6, static_cast<int>(std::lround(item.fontSize)));
    drawTextAt(item.text, size, toSdl(item.color), x, (minY + maxY) / 2, item.alignment);
}

void SdlRenderer::drawItem(const engine::DrawItem& item, bool world,
                           const engine::CameraView& camera) {
    auto world4 = item.corners();
    std::array<SDL_FPoint, 4> c;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = world4[i];
        if (world) {
            glm::vec2 rel = (p - camera.center()) * glm::vec2(kWidth, kHeight) / camera.size;
            c[i] = {kWidth / 2.0f + rel.x, kHeight / 2.0f - rel.y};
        } else {
            c[i] = {p.x, kHeight - p.y};  // canvas: y up from the bottom
        }
    }
    if (item.kind == engine::DrawKind::Text) {
        drawText(item, c);
        return;
    }
    SDL_Texture* tex = item.sprite ? texture(*item.sprite) : white_;
    if (!tex) return;
    SDL_Color color = toSdl(item.color);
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
            if (!softwareRenderer_) {
                drawRadial(tex, c, color, amount, reversed);
                return;
            }
            // No textured geometry there: show the amount as a vertical fill.
            v1 = amount;
            break;
    }
    auto at = [&](float u, float v) { return lerp(lerp(c[0], c[1], u), lerp(c[3], c[2], u), v); };
    drawQuad(tex, {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, color, u0, v0, u1, v1);
}

void SdlRenderer::render(const engine::DrawList& list) {
    const double start = FrameStats::cpuMicros();
    ++frame_;
    drewRotated_ = false;
    SDL_Color bg = toSdl(list.camera.background);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // letterbox bars
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_Rect full{0, 0, kWidth, kHeight};
    SDL_RenderFillRect(renderer_, &full);
    for (const auto& item : list.items) drawItem(item, true, list.camera);
    for (const auto& item : list.overlay) drawItem(item, false, list.camera);
    if (showStats_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_Rect box{8, 8, 420, 44};
        SDL_RenderFillRect(renderer_, &box);
        drawTextAt(stats_, 26, {255, 255, 120, 255}, 20, 30, 0);
    }
    renderMicros_ = FrameStats::cpuMicros() - start;
}

}  // namespace backend
