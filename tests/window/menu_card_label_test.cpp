// The character cards of the real main menu, their names drawn by the
// window's own renderer at the small window and phone sizes: each name stays
// on its card, clear of the card's border and of the selection frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/sprite_rasterizer.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"
#include "menus/IntroMenu.h"
#include "menus/MenuManager.h"
#include "types/register_all.h"

namespace {

// The card's art (menus/card.svg) keeps this many of its pixels at each side
// for its outline.
constexpr float kCardBorder = 14.0f;

// A window of `w` x `h` drawn by SDL's software renderer, as under the dummy video driver.
struct Window {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<backend::SdlRenderer> renderer;
    Window(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<backend::SdlRenderer>(
              sdl, std::make_unique<backend::SpriteRasterizer>(0, 1u << 20))) {}
    ~Window() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The first and last columns holding a lit pixel; {-1, -1} when none.
    std::pair<int, int> litColumns() const {
        int first = -1, last = -1;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] & 0xFFFFFFu) == 0) continue;
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
        return {first, last};
    }
};

TEST(MenuCards, EachNameStaysInsideItsCardInASmallWindowAndOnAPhone) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "the game's font is not installed (fonts-dejavu-core)";
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    engine::LogCapture log;
    engine::World world;
    IntroMenu::FirstGameplay(world) = false;
    std::vector<std::string> errors;
    auto& loader = world.system<engine::SceneLoader>();
    ASSERT_TRUE(loader.openProject(BOSSBRAWL_SOURCE_CONTENT, errors));
    ASSERT_TRUE(loader.loadScene("MAIN MENU"));
    world.step(1.0 / 60);
    MenuManager* menu = world.activeScene().find("Menu")->getComponent<MenuManager>();
    menu->StartCharacter();
    for (int i = 0; i < 12; ++i) world.step(1.0 / 60);
    engine::DrawList all;
    engine::appendUiOverlay(world, all);
    all.endOverlay();

    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{667, 375}}) {
        const float scale = std::min(w / 1920.0f, h / 1080.0f);
        for (const CharacterSelect& c : menu->characters) {
            SCOPED_TRACE(c.name + " at " + std::to_string(w) + "x" + std::to_string(h));
            const auto* rect = c.ui_char_button->getComponent<engine::UIRect>();
            const auto card = rect->canvasBox();
            engine::DrawList label;
            label.camera.background = {0, 0, 0, 1};
            for (const auto& item : all.overlay) {
                const glm::vec2 at = glm::vec2(item.transform[3]) + item.size * 0.5f;
                if (item.kind == engine::DrawKind::Text && item.text == c.name &&
                    at.x > card.min.x && at.x < card.max.x && at.y > card.min.y &&
                    at.y < card.max.y)
                    label.overlay.push_back(item);
            }
            ASSERT_EQ(label.overlay.size(), 1u) << "one name on the card";
            label.overlay[0].color = {1, 1, 1, 1};
            Window window(w, h);
            ASSERT_TRUE(window.sdl) << SDL_GetError();
            window.renderer->render(label);
            const auto [first, last] = window.litColumns();
            ASSERT_GE(first, 0) << "the name was drawn";
            // The letterbox is empty left and right at 16:9.
            const float border = (card.max.x - card.min.x) * kCardBorder / rect->size.x;
            EXPECT_GE(first / scale, card.min.x + border);
            EXPECT_LE((last + 1) / scale, card.max.x - border);
        }
    }
}

}  // namespace
