#pragma once

#include <cstdint>

#include "engine/render/draw_list.h"

namespace engine {

// What a backend provides for drawing: it gets the frame's finished list
// once per frame, in the Render phase, and draws it (world items through the
// list's camera, then the overlay).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list) = 0;
    // False when the renderer never looks at the list: the frame then builds
    // none unless something asks for it (RenderSystem::drawList).
    virtual bool readsList() const { return true; }
};

// Draws nothing and reads nothing: counts frames, for tests and headless
// runs (RenderSystem::drawList shows what a frame would draw).
class HeadlessRenderer : public Renderer {
public:
    void render(const DrawList&) override { ++frames_; }
    bool readsList() const override { return false; }
    std::uint64_t frames() const { return frames_; }

private:
    std::uint64_t frames_ = 0;
};

}  // namespace engine
