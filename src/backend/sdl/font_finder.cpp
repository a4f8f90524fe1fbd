#include "backend/sdl/font_finder.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <memory>

namespace backend {

#ifdef __EMSCRIPTEN__
// The page packs the font beside the content, where Debian keeps it.
std::string findFont() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}
#else
std::string findFont() {
    // A configuration of our own (read from the environment's FONTCONFIG_FILE
    // too), so nothing is left behind in the process-wide one.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 FcConfigDestroy);
    if (!config) return {};
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold")), FcPatternDestroy);
    if (!pattern) return {};
    // Only fonts SDL_ttf can scale.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
    if (!match) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    std::string path(reinterpret_cast<const char*>(file));
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}
#endif

}  // namespace backend
