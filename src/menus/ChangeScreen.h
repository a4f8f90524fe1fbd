#pragma once

#include <string>

#include "engine/core/component.h"
#include "menus/SceneType.h"

// Changes screen through the loading manager; without one, `from` reports a
// scene error and the screen stays. False when nothing was asked.
bool ChangeScreen(const engine::Component& from, SceneType type);
// A change of type `other`: `sceneName` becomes the manager's levelname first.
bool ChangeScreenTo(const engine::Component& from, std::string sceneName);
