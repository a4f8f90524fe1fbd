#include "app/game_start.h"

#include <filesystem>
#include <memory>

#ifdef _WIN32
#include <SDL.h>
#endif

#include "app/content_location.h"
#include "engine/ads/house_ad_service.h"
#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "settings/GameSettings.h"
#include "types/register_all.h"

#ifdef __EMSCRIPTEN__
#include "backend/web/page_language.h"
#endif

namespace {

// The game's folder in the user's data folder (settings, recordings, screenshots).
constexpr std::string_view kDataFolder = "bossbrawl";

// Each line gets its own line break and indent in front, so the result can follow a heading that
// ends in a colon.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

bool applySet(engine::World& world, const std::string& set, std::string& error) {
    auto eq = set.find('=', set.find('#'));
    std::string address = set.substr(0, eq);
    std::string text = set.substr(eq + 1);
    if (engine::jsonNestsDeeperThan(text, engine::kMaxJsonDepth)) {
        error = "--set " + set.substr(0, eq) + ": the value is " + engine::jsonTooDeep();
        return false;
    }
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        error = "--set " + set + ": '" + text +
                "' is not a JSON literal (texts need quotes: '\"text\"')";
        return false;
    }
    std::string why;
    if (!engine::setField(world, address, value, why)) {
        error = "--set " + set + ": " + why;
        return false;
    }
    return true;
}

// The catalogues beside the content, and in the window the system's
// language (in the browser, the browser's) for a player who chose none.
// Headless runs stay in English unless the settings say otherwise: their
// output must not depend on LANG.
void useLocale(engine::World& world, const std::filesystem::path& content, bool headless) {
    auto& words = world.system<engine::Translation>();
    if (auto installed = findInstalledLocale(content); !installed.empty()) words.load(installed);
    if (headless) return;
#ifdef __EMSCRIPTEN__
    words.setSystemLanguage(words.preferred(backend::pageLanguages()));
#else
    words.setSystemLanguage(words.match(engine::Translation::systemLocale()));
#endif
}

}  // namespace

std::filesystem::path dataDirectory(const CommandLine& options) {
#ifdef _WIN32
    // The user's application data folder, as SDL names it.
    if (options.dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("Brambleforge", "Bossbrawl")) {
            auto folder = std::filesystem::u8path(pref);
            SDL_free(pref);
            return folder;
        }
    }
#endif
    return options.dataDir.empty() ? engine::Settings::defaultDirectory(kDataFolder)
                                   : std::filesystem::path(options.dataDir);
}

bool startGame(engine::World& world, const CommandLine& options, std::string& error) {
    registerAllTypes();
    // The game's own ads, on desktop and headless alike.
    world.addSystem(std::make_unique<engine::HouseAdService>(world, options.headless));
    const std::filesystem::path dataDir = dataDirectory(options);
    const std::filesystem::path settingsFile = dataDir / engine::Settings::kFileName;
    // A replay presses what the player once pressed (a character, a key to
    // bind): it plays on a private copy of the player's settings and saves none.
    // So do bulk fights, many worlds of one player at once.
    const bool saves = options.replayFile.empty() && !options.seeds;
    world.setSettings(std::make_unique<engine::Settings>(
        saves ? engine::Settings(settingsFile) : engine::Settings::privateCopy(settingsFile)));
    std::filesystem::path content = findContent(options.contentDir);
    useLocale(world, content, options.headless);
    // The player's values, checked against their table, reach the sound and window now.
    GameSettings::Of(world).Load();
    world.input().bindings().load(world.settings());
    world.random().setSeed(options.seed);

    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    if (!loader.openProject(content, errors)) {
        error = "the project in " + content.string() + " does not load:" + joinLines(errors);
        return false;
    }
    std::string scene = options.scene.empty() ? loader.project().buildList.front() : options.scene;
    if (loader.project().buildIndex(scene) < 0) {
        error = "--scene: there is no scene '" + scene + "' in the build list";
        return false;
    }
    engine::LogCapture capture;
    if (!loader.loadScene(scene)) {
        std::vector<std::string> lines;
        for (const auto& l : capture.lines())
            if (l.level == engine::LogLevel::Error) lines.push_back(l.text);
        error = "the scene '" + scene + "' does not load:" + joinLines(lines);
        return false;
    }
    for (const auto& set : options.sets)
        if (!applySet(world, set, error)) return false;
    return true;
}
