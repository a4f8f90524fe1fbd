#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

// The drawing service (world.system<RenderSystem>()): in the Render phase it
// builds the frame's draw list from the world, lets each overlay builder
// append to it (the UI does, in the order they were added), and hands it to
// the renderer (headless until a backend sets its own).
class RenderSystem : public FrameSystem {
public:
    using OverlayBuilder = std::function<void(World&, DrawList&)>;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    Renderer& renderer() { return *renderer_; }
    // Null puts the headless renderer back.
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // Returns an id for removeOverlayBuilder.
    int addOverlayBuilder(OverlayBuilder builder);
    void removeOverlayBuilder(int id);

    // What the last frame drew (or would have: a renderer that reads no
    // list gets none built, and this builds it when asked).
    const DrawList& drawList() const;

    void runPhase(FramePhase phase, World& world) override;

    // How strongly flashes show (the player's reduce motion): images and
    // sprites marked `flash` draw at their alpha × this. Clamped to 0..1.
    float flashScale() const { return flashScale_; }
    void setFlashScale(float scale);
    // The player's text size for the interface: UI texts draw at their size
    // × this (canvases that do not follow it excepted). Clamped to 0.5..3.
    float textScale() const { return textScale_; }
    void setTextScale(float scale);

private:
    void build() const;

    World& world_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::pair<int, OverlayBuilder>> overlays_;
    int nextOverlayId_ = 1;
    mutable DrawList list_;
    mutable bool stale_ = false;  // the last frame built no list
    float flashScale_ = 1;
    float textScale_ = 1;
};

// The world's flash scale; 1 in a world without a render system.
float flashScale(const World& world);
// The world's text scale; 1 in a world without a render system.
float textScale(const World& world);

}  // namespace engine
