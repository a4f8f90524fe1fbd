#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class World;

// Appends the UI to `list.overlay`, back to front: canvases by sort order
// (equal orders in scene order), and within a canvas its elements in scene
// order (parents before children, then siblings in order), an object's image
// before its text. Only enabled images and texts on objects active in
// hierarchy under a canvas are listed. Each item covers its element's canvas
// box: `transform` moves to the box's bottom-left corner, `size` is the
// box's size, `pivot` is (0, 0); `sortingOrder` is the canvas's sort order;
// images carry their clamped fill, texts their text, size and alignment.
void appendUiOverlay(const World& world, DrawList& list);

// Has the world's RenderSystem append the UI every frame (once per world;
// every canvas asks for it when it is created).
void installUiOverlay(World& world);

}  // namespace engine
