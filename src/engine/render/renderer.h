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
};

// Draws nothing: keeps the last list and counts frames, for tests and
// headless runs.
class HeadlessRenderer : public Renderer {
public:
    void render(const DrawList& list) override {
        last_ = list;
        ++frames_;
    }
    const DrawList& last() const { return last_; }
    std::uint64_t frames() const { return frames_; }

private:
    DrawList last_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
