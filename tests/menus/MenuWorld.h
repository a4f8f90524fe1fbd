#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine_animation/anim_fixture.h"
#include "menus/AdsCalls.h"
#include "menus/IntroMenu.h"
#include "menus/LoadingManager.h"
#include "menus/MenuManager.h"
#include "menus/MightMenuEntry.h"
#include "types/register_all.h"

// Counts the interstitials asked of the ad service while it is set.
// The ad service every MenuWorld made while it lives gets: a run's menu
// starts, one world after another.
inline AdsService*& menuWorldAds() {
    static AdsService* ads = nullptr;
    return ads;
}

struct FakeAds : AdsService {
    int interstitials = 0;
    FakeAds() { menuWorldAds() = this; }
    ~FakeAds() override { menuWorldAds() = nullptr; }
    void RequestInterstitial() override { ++interstitials; }
    void ShowGameOverAds() override {}
    void DestroyBanner() override {}
};

// A main menu built in code: characters "A", "B" and "C", each with a
// figure whose controller holds the menu's states, a loading manager and the
// menus' test project (so changes of screen go to its LOADING scene). The
// settings live in `settingsFile`, so a second MenuWorld on the same file is
// the next run. Revisit() starts the menu again in the same run.
class MenuWorld {
public:
    static constexpr double kDt = 0.01;  // seconds: 0.11 and 4.11 are whole frames

    engine::World world;
    engine::LogCapture log;
    MenuManager* menu = nullptr;
    // Filled in the same order as the menu's characters, so one index means the same character in
    // both.
    std::vector<engine::Animator*> figures;
    engine::SceneObject* intro = nullptr;

    using BeforeStart = std::function<void(engine::World&)>;

    // `beforeStart` runs on the world just before the menu starts.
    MenuWorld(const std::filesystem::path& settingsFile, int defaultCharacter,
              bool introActive = false, int characterCount = 3, const BeforeStart& beforeStart = {})
        : defaultCharacter_(defaultCharacter),
          introActive_(introActive),
          characterCount_(characterCount) {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
        SetAdsService(world, menuWorldAds());
        world.setSettings(std::make_unique<engine::Settings>(settingsFile));
        std::vector<std::string> errors;
        world.system<engine::SceneLoader>().openProject(BOSSBRAWL_TEST_DATA, errors);
        world.createObject("Loader").addComponent<LoadingManager>();
        StartMenu(beforeStart);
    }

    // The menu goes and comes back, as a later visit in the same run.
    void Revisit(const BeforeStart& beforeStart = {}) {
        world.destroy(menu->object());
        Step();
        figures.clear();
        StartMenu(beforeStart);
    }

    void StartMenu(const BeforeStart& beforeStart) {
        const int defaultCharacter = defaultCharacter_;
        const bool introActive = introActive_;
        const int characterCount = characterCount_;
        engine::SceneObject& root = world.createObject("Menu");
        root.setActive(false);
        menu = &root.addComponent<MenuManager>();
        menu->animator = &root.addComponent<engine::Animator>();
        menu->animator->controller = animtest::makeController(
            {{"Base", {{"Idle"}, {"Char Select"}}, "Idle"},
             {"Select", {{"Idle"}, {"Char Select"}}, "Idle"},
             {"Screen", {{"Idle"}, {"Flick"}, {"Fade_out"}, {"Flash"}}, "Idle"}});
        auto& camera = world.createObject("Camera", &root).addComponent<engine::Animator>();
        camera.controller = animtest::makeController({{"Base", {{"Idle"}, {"Zoom"}}, "Idle"}});
        menu->animatorCamera = &camera;
        menu->audioSource = &root.addComponent<engine::AudioSource>();
        menu->audioSourceMusic =
            &world.createObject("Music", &root).addComponent<engine::AudioSource>();
        menu->ui_character_name = &world.createObject("Name", &root).addComponent<engine::UIText>();
        menu->ui_screen_select =
            &world.createObject("Select", &root).addComponent<engine::UIImage>();
        menu->ui_button_select = &world.createObject("Marker", &root);
        intro = &world.createObject("Intro", &root);
        menu->intromenu = &intro->addComponent<IntroMenu>();
        intro->setActive(introActive);
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < characterCount; ++i) {
            engine::SceneObject& f = world.createObject(std::string("Figure ") + names[i], &root);
            f.setLocalPosition({300.0f * (i + 1), -400, 0});
            auto& a = f.addComponent<engine::Animator>();
            a.controller = animtest::makeController(
                {{"Base", {{"Idle"}, {"Move"}}, "Idle"},
                 {"Body", {{"Idle"}, {"Relax"}}, "Idle"},
                 {"Pose", {{"Idle"}, {"Pose_A"}, {"Pose_B"}, {"Pose_C"}}, "Idle"},
                 {"Voice", {{"Idle"}, {"Speak"}}, "Idle"}});
            figures.push_back(&a);
            CharacterSelect c;
            c.figure = &a;
            c.name = names[i];
            c.anim_name = std::string("Pose_") + names[i];
            auto music = std::make_shared<engine::AudioClip>();
            music->length = 30;
            c.sfx_music = engine::Asset<engine::AudioClip>(music, std::string("music ") + names[i]);
            c.ui_char_button = &world.createObject(std::string("Button ") + names[i], &root);
            c.ui_char_button->setLocalPosition({-600, 200.0f - 200 * i, 0});
            menu->characters.push_back(c);
        }
        menu->default_character = defaultCharacter;
        if (beforeStart) beforeStart(world);
        root.setActive(true);
        Step();  // the menu's first frame
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }
    const std::string& Scene() { return world.system<engine::SceneLoader>().activeSceneName(); }
    bool Shown(int i) const { return figures[i]->object().activeSelf(); }
    std::vector<bool> ShownFigures() const {
        std::vector<bool> out;
        for (std::size_t i = 0; i < figures.size(); ++i) out.push_back(Shown(static_cast<int>(i)));
        return out;
    }
    bool Playing(const engine::Animator& a, int layer, const std::string& state) const {
        return a.currentStateHash(layer) ==
               engine::animHash(a.controller->layers[layer].name + "." + state);
    }
    std::string Levelname() const { return LoadingManager::Instance(world)->levelname; }

private:
    int defaultCharacter_;
    bool introActive_;
    int characterCount_;
};
