#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/affine_blit.h"
#include "backend/sdl/software_compositor.h"
#include "backend/sdl/sprite_rasterizer.h"
#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class World;
}

namespace backend {

// Draws a frame's DrawList with SDL's 2D renderer. The frame is laid out in
// 1920×1080 design pixels, letterboxed and scaled to the window, but drawn
// straight in window pixels: each sprite is rasterised at the size it is
// drawn at (on worker threads, before it is needed) and copied 1:1 when it
// is upright; turned, mirrored or cropped-radial sprites are textured
// triangles. The background fill is skipped when an opaque image covers it.
// With SDL's software renderer a zoomed-in camera draws the world upright
// at its unzoomed size into the middle of the view, then scales that part
// up once over the view: the cost of a plain frame and one scale of the
// screen, instead of every sprite stretched on its own. There every sprite,
// fill and text is drawn by a SoftwareCompositor, shared between threads;
// SDL draws only turned world texts and radial fills, after what came before.
//
// Draw order: the world items in list order (sorting order, then scene
// order), then the overlay (UI) in list order, then the debug overlay.
class SdlRenderer : public engine::Renderer {
public:
    // `rasterizer` may already hold requests (made before the window opened).
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<SpriteRasterizer> rasterizer);
    ~SdlRenderer() override;

    void render(const engine::DrawList& list) override;

    // Asks the workers for every sprite the world's asset store holds that
    // was never asked for (those its sprites and UI images show now first),
    // at the size it takes drawn unscaled in a window of `outputWidth` ×
    // `outputHeight` pixels. Returns at once; the first frame that needs one
    // waits for that one.
    static void prepare(engine::World& world, SpriteRasterizer& rasterizer, int outputWidth,
                        int outputHeight);
    void prepare(engine::World& world);
    // Drops the textures of images that went undrawn for a while: soon for
    // those no scene holds (a scene left behind), later for those a scene
    // still holds (hidden overlays, poses not shown); they are asked again
    // when drawn or when a scene comes to hold them. Checks every so many
    // frames.
    void dropUnheld(engine::World& world);

    // With SDL's software renderer: the surface it draws into, where turned
    // and mirrored sprites are drawn directly (smoothly, as SDL's own
    // rotation did, without making a turned copy of the image each frame).
    void setSoftwareTarget(std::function<SDL_Surface*()> target) { target_ = std::move(target); }

    // A window position (SDL's window coordinates) in design pixels, y down.
    glm::vec2 windowToDesign(SDL_Window* window, float x, float y) const;

    // Whether a frame always waits for a sprite not made yet (a screenshot
    // of a given frame): else only the first frame after `prepare` does,
    // and later ones wait a little, then draw it once it is made.
    void setWaitForImages(bool wait) { waitForImages_ = wait; }

    // Frame time overlay (F3).
    void setStatsText(std::string text) { stats_ = std::move(text); }
    void setShowStats(bool show) { showStats_ = show; }
    bool showStats() const { return showStats_; }
    // Whether the last frame drew a sprite at an angle.
    bool drewRotated() const { return drewRotated_; }
    // Thread CPU time the last frame's drawing took, in microseconds.
    double renderMicros() const { return renderMicros_; }
    // Sprites asked ahead, made on this thread for at most `seconds` (one
    // strip at least) when the rasterizer has no workers (a page).
    void rasterizeFor(double seconds) { rasterizer_->workFor(seconds); }
    // Pixels the sprite and text textures hold now, 4 bytes each.
    std::uint64_t textureBytes() const;
    // Fonts open, one per text size in use.
    std::size_t fontsOpen() const { return fonts_.size(); }

    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

private:
    struct Image {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;  // texture pixels
        float scale = 0;   // texture pixels per image pixel
        // The texture holds the visible part of the image: u and v (v up)
        // from `u0`, `v0` to `u1`, `v1` of the whole.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool opaque = false;
        bool failed = false;
        PixelView pixels;  // software: the texture's own pixels, read in place
        // Software: drawn upright at another size than rasterised, the same
        // way frame after frame (a UI box of another shape, a held pose):
        // stretched once into `stretched`, then copied texel for texel.
        struct Stretch {
            int w = 0, h = 0;  // pixels drawn
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            bool operator==(const Stretch&) const = default;
        };
        Stretch lastStretch;  // as drawn last
        std::uint64_t lastStretchFrame = 0;
        int sameStretchFrames = 0;
        SDL_Surface* stretched = nullptr;
        Stretch stretchedAs;
        // Drawn smaller than rasterised since this frame (0: not), at most
        // at this scale.
        std::uint64_t smallerSince = 0;
        float smallerPeak = 0;
        std::uint64_t lastDrawn = 0;  // frame (or made, when later)
        // What it is asked again as: the file (the key in images_) and its size.
        const std::string* file = nullptr;
        float fileW = 0, fileH = 0;  // pixels
    };
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int size = 0;  // the font's, window pixels
        std::uint64_t lastUsed = 0;
        PixelView pixels;  // software: as Image::pixels
    };
    using Corners = std::array<SDL_FPoint, 4>;

    void layout();
    // Uploads the finished images; first waits for `file` when it is given
    // (until `deadline` at most).
    void receive(const std::string* file = nullptr,
                 std::chrono::steady_clock::time_point deadline =
                     std::chrono::steady_clock::time_point::max());
    Image* image(const engine::Sprite& sprite, float drawnScale);
    bool coversView(const engine::DrawItem& item, const engine::CameraView& camera);
    void drawItem(const engine::DrawItem& item, bool world, const engine::CameraView& camera);
    void drawQuad(Image& img, const Corners& corners, SDL_Color color, float u0, float v0, float u1,
                  float v1);
    // Software: the quad goes to the compositor (texel for pixel when upright
    // at its own size).
    void drawSoftware(Image& img, const Corners& corners, SDL_Color color, float u0, float v0,
                      float u1, float v1, bool upright);
    // The image stretched as `as`, once it was drawn so for a few frames; or null.
    const SDL_Surface* stretched(Image& img, const Image::Stretch& as);
    static void dropStretched(Image& img);
    void drawRadial(const Image& img, const Corners& corners, SDL_Color color, float amount,
                    bool counterClockwise);
    void drawText(const engine::DrawItem& item, const Corners& corners);
    // A world text: wrapped to its box, centred on it, turned with it.
    void drawWorldText(const engine::DrawItem& item, const Corners& corners,
                       const engine::CameraView& camera);
    void drawTextAt(const std::string& text, int size, SDL_Color color, float x, float y, int align,
                    int outline = 0);
    void setBlend(SDL_Texture* tex, bool opaque, SDL_Color color);
    TTF_Font* font(int size);
    // `wrap` > 0: lines broken to that many pixels, aligned by `align`;
    // `outline` > 0: only the letters' edge, that many pixels wide.
    Text& textTexture(const std::string& text, int size, SDL_Color color, int wrap = 0,
                      int align = 1, int outline = 0);
    // Where the world lands in the viewport: the camera's centre, in the
    // viewport's pixels, and the pixels a world unit takes.
    struct WorldMapping {
        float originX = 0, originY = 0;
        float pixelsPerUnitX = 1, pixelsPerUnitY = 1;
    };
    // The software renderer's surface, when sprites can be drawn on it directly.
    SDL_Surface* softwareSurface() const;
    // Draws the world items in `viewport` as `mapping` places them.
    void drawWorld(const engine::DrawList& list, const SDL_Rect& viewport,
                   const WorldMapping& mapping);
    // A zoomed-in camera's world: upright and unzoomed in the middle of the
    // view, then scaled up over it. False when the camera does not zoom in.
    bool drawZoomedWorld(const engine::DrawList& list, SDL_Surface* surface);
    SDL_FPoint toOutput(float designX, float designY) const {
        return {designX * scale_, designY * scale_};
    }

    // Software: the texture's pixels, where the compositor reads them.
    SDL_Texture* upload(SDL_Surface* surface, PixelView* pixels = nullptr);
    // Software: what the compositor keeps is drawn, after what SDL was asked
    // to draw before it; before SDL draws, or a texture changes.
    void flushDraws();

    SDL_Renderer* renderer_;
    std::function<SDL_Surface*()> target_;
    bool software_ = false;
    std::unique_ptr<SpriteRasterizer> rasterizer_;
    std::vector<SpriteRasterizer::Result> received_;
    Image white_;  // plain quads and untextured particles
    std::unordered_map<std::string, Image> images_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, Text> texts_;
    std::uint64_t textBytes_ = 0;  // the texts' texture pixels, 4 bytes each
    static constexpr std::uint64_t kTextKeptFrames = 120;
    // Frees the texts last drawn before frame `drawnSince`, and the fonts
    // (each with its glyph cache) of sizes no text left uses.
    void dropTexts(std::uint64_t drawnSince);
    std::string fontFile_;
    bool fontMissingReported_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t nextDropCheck_ = 0;  // frame
    bool waitForImages_ = false;
    std::uint64_t waitAllFrame_ = 1;  // frame that waits for every sprite it draws
    // Until when this frame may wait for sprites being made.
    std::chrono::steady_clock::time_point waitUntil_;
    // Design pixels to window pixels: the letterboxed view and its scale.
    int outputW_ = kWidth, outputH_ = kHeight;
    SDL_Rect view_{0, 0, kWidth, kHeight};
    float scale_ = 1;
    // The viewport being drawn in (the view, or a zoomed frame's middle) and
    // where the world lands in it.
    SDL_Rect viewport_{0, 0, kWidth, kHeight};
    WorldMapping world_;
    std::vector<std::uint32_t> composed_;             // a zoomed frame's world, before it is scaled
    std::uint64_t lastZoomFrame_ = 0;                 // the frame that last used composed_
    std::unique_ptr<SoftwareCompositor> compositor_;  // software renderer only
    SDL_Surface* surface_ = nullptr;                  // this frame's, software renderer only
    std::array<std::uint32_t, 16> whitePixels_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::string stats_;
    bool showStats_ = false;
    bool drewRotated_ = false;
    double renderMicros_ = 0;  // microseconds
};

}  // namespace backend
