// A text that grows (a word popping up) or counts makes a new texture each
// frame, and opens a font per size: the old ones go instead of piling up
// for the whole scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "window/small_window.h"

namespace {

TEST(TextTexture, AGrowingTextKeepsAboutAWindowOfTextures) {
    SmallWindow w;
    ASSERT_TRUE(w.sdl) << SDL_GetError();
    w.renderer->setSoftwareTarget([&w] { return w.surface; });
    const std::uint64_t window = 4u * 192 * 108;
    engine::DrawList list;
    list.camera.background = {0, 0, 1, 1};
    engine::DrawItem word;
    word.kind = engine::DrawKind::Text;
    word.text = "KNOCKOUT!";
    word.size = {1920, 600};
    word.transform = glm::translate(glm::mat4(1.0f), glm::vec3(960, 540, 0));
    word.color = {1, 1, 1, 1};
    list.overlay = {word};
    std::uint64_t most = 0;
    for (int frame = 0; frame < 200; ++frame) {
        list.overlay[0].fontSize = 60.0f + 2.0f * static_cast<float>(frame);
        w.renderer->render(list);
        most = std::max(most, w.renderer->textureBytes());
    }
    const std::uint64_t last = w.renderer->textureBytes();
    ASSERT_GT(last, 0u) << "the text drawn last is kept";
    // One size is less than the window's pixels; a frame adds one more.
    ASSERT_LT(last, window);
    EXPECT_LE(most, window + last) << "the sizes drawn before piled up";
    EXPECT_EQ(w.renderer->fontsOpen(), 1u) << "each size passed through kept its font";
    w.renderer->render(list);
    EXPECT_EQ(w.renderer->textureBytes(), last) << "a text drawn again is not made again";
}

}  // namespace
