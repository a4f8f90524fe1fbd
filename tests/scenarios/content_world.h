#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/core/world.h"
#include "types/register_all.h"

// The real content in this process: `scene` loaded and run for `frames`
// frames. Fails the test (with ASSERT) when either cannot be opened.
inline void openContentScene(engine::World& world, const std::string& scene, int frames = 30) {
    registerAllTypes();
    std::vector<std::string> errors;
    auto& loader = world.system<engine::SceneLoader>();
    ASSERT_TRUE(loader.openProject(BOSSBRAWL_SOURCE_CONTENT, errors)) << BOSSBRAWL_SOURCE_CONTENT;
    ASSERT_TRUE(loader.loadScene(scene)) << scene;
    for (int i = 0; i < frames; ++i) world.step(1.0 / 60.0);
}
