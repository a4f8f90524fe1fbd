#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/sdl/font_finder.h"
#include "engine/render/draw_list.h"
#include "window/small_window.h"

namespace {

// Pixels of the art's dark ink (20, 10, 26) in the window, give or take
// the letters' smoothing.
int darkPixels(const SmallWindow& w) {
    int n = 0;
    for (int y = 0; y < 108; ++y)
        for (int x = 0; x < 192; ++x) {
            const std::uint32_t p = w.at(x, y);
            if ((p >> 16 & 0xFF) < 40 && (p >> 8 & 0xFF) < 30 && (p & 0xFF) < 50) ++n;
        }
    return n;
}

// A title standing for the art's lettering keeps its dark edge: without it
// gold words vanish into a bright backdrop.
TEST(TextOutline, AnOutlinedTextHasADarkEdgeAndAPlainOneNone) {
    if (backend::findFont().empty()) GTEST_SKIP() << "no font on this system";
    SmallWindow w;
    ASSERT_TRUE(w.sdl) << SDL_GetError();
    int dark[2] = {0, 0};
    for (const float outline : {0.0f, 40.0f}) {
        engine::DrawList list;
        list.camera.background = {0.2f, 0.4f, 1.0f, 1.0f};
        engine::DrawItem item;
        item.kind = engine::DrawKind::Text;
        item.transform = glm::translate(glm::mat4(1.0f), glm::vec3(260, 140, 0));
        item.size = {1400, 800};
        item.pivot = {0.0f, 0.0f};
        item.text = "HI";
        item.fontSize = item.baseFontSize = 600;
        item.color = {1.0f, 0.8f, 0.2f, 1.0f};
        item.outline = outline;
        list.overlay.push_back(item);
        w.renderer->render(list);
        dark[outline > 0] = darkPixels(w);
    }
    EXPECT_EQ(dark[0], 0) << "a plain text draws no edge";
    // "HI" at 60 window pixels has an outline about 170 pixels long, 4 wide.
    EXPECT_GT(dark[1], 300) << "the outlined text's edge is missing";
}

}  // namespace
