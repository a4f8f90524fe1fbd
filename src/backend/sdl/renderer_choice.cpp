#include "backend/sdl/renderer_choice.h"

#include <unistd.h>

#include <strings.h>

namespace backend {

std::vector<RendererKind> chooseRenderers(std::string_view videoDriver, const char* renderDriver,
                                          const std::function<bool()>& gpu) {
    if (videoDriver == "dummy") return {RendererKind::Offscreen};
    const bool software = renderDriver ? strcasecmp(renderDriver, "software") == 0 : !gpu();
    if (software) return {RendererKind::Software, RendererKind::Default};
    return {RendererKind::Default, RendererKind::Software};
}

bool hasGpu(const std::filesystem::path& dri,
            const std::function<bool(const std::filesystem::path&)>& usable) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dri, ec)) {
        if (!entry.path().filename().string().starts_with("renderD")) continue;
        if (usable ? usable(entry.path()) : access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

}  // namespace backend
