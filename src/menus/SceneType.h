#pragma once

#include "engine/core/describe_fwd.h"

// The kind of screen to go to next; each maps to a scene name.
enum class SceneType : int {
    warning = 0,
    menu = 1,
    tutorial = 2,
    game = 3,
    gameover = 4,
    loading = 5,
    logo = 6,
    other = 7,
    training = 8,
};

BB_ENUM_NAMES(SceneType, "warning", "menu", "tutorial", "game", "gameover", "loading", "logo",
              "other", "training");
