#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace backend {

// Draws a frame's DrawList with SDL's 2D renderer in 1920×1080 design
// pixels (letterboxed by the logical size). Every item is a textured quad
// through SDL_RenderGeometry, which gives rotation, scale, flips and tint in
// one path; UI fills crop the quad (or fan it out, for radial fills).
//
// Draw order: the world items in list order (sorting order, then scene
// order), then the overlay (UI) in list order, then the debug overlay.
class SdlRenderer : public engine::Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void render(const engine::DrawList& list) override;

    // Frame time overlay (F3).
    void setStatsText(std::string text) { stats_ = std::move(text); }
    void setShowStats(bool show) { showStats_ = show; }
    bool showStats() const { return showStats_; }
    // Whether the last frame drew a sprite at an angle.
    bool drewRotated() const { return drewRotated_; }
    // Thread CPU time the last frame's drawing took, in microseconds.
    double renderMicros() const { return renderMicros_; }

    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

private:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Texture* texture(const engine::Sprite& sprite);
    void drawItem(const engine::DrawItem& item, bool world, const engine::CameraView& camera);
    void drawQuad(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& corners, SDL_Color color,
                  float u0, float v0, float u1, float v1);
    void drawRadial(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& corners, SDL_Color color,
                    float amount, bool counterClockwise);
    void drawText(const engine::DrawItem& item, const std::array<SDL_FPoint, 4>& corners);
    void drawTextAt(const std::string& text, int size, SDL_Color color, float x, float y,
                    int align);
    TTF_Font* font(int size);
    Text& textTexture(const std::string& text, int size, SDL_Color color);

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;  // plain quads and untextured particles
    std::map<std::string, SDL_Texture*> textures_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, Text> texts_;
    std::string fontFile_;
    bool fontMissingReported_ = false;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::string stats_;
    bool showStats_ = false;
    bool softwareRenderer_ = false;
    bool drewRotated_ = false;
    double renderMicros_ = 0;  // microseconds
};

}  // namespace backend
