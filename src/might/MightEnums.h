#pragma once

#include "engine/core/describe_fwd.h"

// The figure's state: Idle when no tap counted in the latest fixed step,
// Loading when one did, Finish once the strike happened (terminal).
enum class PlayerMightState { Idle = 0, Loading = 1, Finish = 2 };

// The match: Game from the first frame, Gameover after the first win or loss.
enum class MGM_State { Game = 0, Gameover = 1 };

BB_ENUM_NAMES(PlayerMightState, "Idle", "Loading", "Finish");
BB_ENUM_NAMES(MGM_State, "Game", "Gameover");
