#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class World;
}

// The pause button's effect, shared by the fight and the might match:
// paused, the time scale is 0, the in-game interface gives way to the pause
// panel and the game sound source pauses; resumed, all comes back.
void ShowPause(engine::World& world, bool paused, const engine::Ref<engine::SceneObject>& ui_game,
               const engine::Ref<engine::SceneObject>& ui_pause);
