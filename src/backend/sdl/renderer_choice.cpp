#include "backend/sdl/renderer_choice.h"

#include <SDL.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace backend {
namespace {

bool readWritable(const std::filesystem::path& node) {
#ifdef _WIN32
    return false;
#else
    return access(node.c_str(), R_OK | W_OK) == 0;
#endif
}

}  // namespace

std::vector<RendererKind> chooseRenderers(std::string_view videoDriver, const char* renderDriver,
                                          const std::function<bool()>& gpu) {
    if (videoDriver == "dummy") return {RendererKind::Offscreen};
    // A page has no render nodes to look at: its WebGL runs on the GPU or on
    // the browser's own rasteriser, either way faster than SDL's software one.
    const bool page = videoDriver == "emscripten";
    const bool software =
        renderDriver ? SDL_strcasecmp(renderDriver, "software") == 0 : !page && !gpu();
    if (software) return {RendererKind::Software, RendererKind::Default};
    return {RendererKind::Default, RendererKind::Software};
}

bool hasGpu(const std::filesystem::path& dri,
            const std::function<bool(const std::filesystem::path&)>& usable) {
#ifdef _WIN32
    // Direct3D, whose drivers fall back on the CPU by themselves (WARP).
    if (!usable) return true;
#endif
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dri, ec)) {
        if (!entry.path().filename().string().starts_with("renderD")) continue;
        if (usable ? usable(entry.path()) : readWritable(entry.path())) return true;
    }
    return false;
}

}  // namespace backend
