#include "backend/sdl/font_finder.h"

#include <filesystem>
#include <memory>

#ifdef _WIN32
#include <SDL.h>
#include <shlobj.h>
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

namespace backend {

#ifdef _WIN32
std::string utf8(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// Windows has no fontconfig: the DejaVu Sans Bold that ships beside the game
// (so text is laid out as on Linux), else a bold sans-serif of the system's
// font folder.
std::string findFont() {
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path shipped =
            std::filesystem::u8path(base) / "fonts" / "DejaVuSans-Bold.ttf";
        SDL_free(base);
        if (std::filesystem::is_regular_file(shipped, ec)) return utf8(shipped);
    }
    PWSTR fonts = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &fonts) != S_OK) {
        ::CoTaskMemFree(fonts);
        return {};
    }
    const std::filesystem::path folder(fonts);
    ::CoTaskMemFree(fonts);
    for (const char* name :
         {"DejaVuSans-Bold.ttf", "segoeuib.ttf", "arialbd.ttf", "tahomabd.ttf"}) {
        const auto file = folder / name;
        if (std::filesystem::is_regular_file(file, ec)) return utf8(file);
    }
    return {};
}
#elif defined(__EMSCRIPTEN__)
// The page packs the font beside the content, where Debian keeps it.
std::string findFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }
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
