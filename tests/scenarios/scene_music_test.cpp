// Each scene's music on the real content is heard from its first frame when
// the game starts straight into it: the scene loads before the window's sound
// device exists, and its music, started on awake, must sound on that device.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content_world.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"

namespace {

TEST(SceneMusic, EachScenesMusicSoundsOnTheDeviceInstalledAfterItLoaded) {
    std::ifstream in(std::string(BOSSBRAWL_SOURCE_CONTENT) + "/project.json");
    const auto project = nlohmann::json::parse(in);
    std::set<std::string> heard;
    for (const auto& entry : project["build"]) {
        const std::string scene = entry.get<std::string>();
        SCOPED_TRACE(scene);
        engine::World world;
        openContentScene(world, scene, 0);
        auto& audio = world.system<engine::AudioSystem>();
        // The window's device, installed once the scene is loaded.
        audio.setDevice(std::make_unique<engine::HeadlessAudioDevice>());
        world.step(1.0 / 60.0);
        const auto& device = dynamic_cast<const engine::HeadlessAudioDevice&>(audio.device());
        for (const engine::AudioSource* source : world.components<engine::AudioSource>()) {
            if (source->bus != "music" || !source->clip || !source->isActiveAndEnabled()) continue;
            EXPECT_TRUE(source->isPlaying()) << source->object().path() << " is silent";
            for (const auto& voice : device.voices())
                if (voice.bus == engine::AudioBus::Music && voice.clip == source->clip.shared())
                    heard.insert(scene);
        }
    }
    // The fights, the menus, the game over and the shootout each have their music.
    for (const char* scene :
         {"MAIN MENU", "TRAINING", "GAME GRUMBOLT", "GAME FLAMBINI", "GAME KALDERA", "GAME OVER",
          "MC MENU", "MIGHT PLANK", "SHOOTER MENU", "GAME SHOOTOUT"})
        EXPECT_TRUE(heard.count(scene)) << scene << ": no music on the device";
}

}  // namespace
