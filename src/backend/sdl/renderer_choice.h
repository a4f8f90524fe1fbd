#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace backend {

// Which of SDL's renderers the window draws with.
enum class RendererKind {
    // SDL's software renderer into a surface of our own: the dummy video
    // driver has no screen to present to.
    Offscreen,
    // SDL's software renderer into the window's own pixels, with
    // SDL_HINT_FRAMEBUFFER_ACCELERATION "0": no accelerated renderer behind
    // that framebuffer (slower to start, more memory, more CPU a frame).
    Software,
    // SDL's choice, with vsync: the renderer SDL_RENDER_DRIVER names, else
    // the first accelerated one.
    Default,
};

// The renderers to try, in order, until one opens. `videoDriver` is SDL's
// current one, `renderDriver` the SDL_RENDER_DRIVER hint (null: not set):
// a renderer asked for by name is used as asked; otherwise the GPU when
// there is one (`gpu` is asked only then), else SDL's software renderer, since without a GPU OpenGL
// is Mesa's CPU rasteriser (slower to start, about 90 MB more, and no faster a frame). In a
// browser page ("emscripten"), WebGL.
std::vector<RendererKind> chooseRenderers(std::string_view videoDriver, const char* renderDriver,
                                          const std::function<bool()>& gpu);

// Whether the machine has a GPU this process may draw with: a render node
// (renderD*) in `dri` that `usable` accepts (by default: readable and
// writable by this process).
bool hasGpu(const std::filesystem::path& dri = "/dev/dri",
            const std::function<bool(const std::filesystem::path&)>& usable = {});

}  // namespace backend
