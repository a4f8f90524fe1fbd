#pragma once

#include "engine/core/describe_fwd.h"

// The fight's shared vocabulary. Values are stored and compared as integers;
// AttackState travels to the boss as an int.

enum class PlayerState : int {
    Idle = 0,
    Attack = 1,
    Block = 2,
    Power = 3,
    Death = 4,
    Static = 5,
};

enum class AttackState : int {
    Idle = 0,
    PunchUpRight = 1,
    PunchUpLeft = 2,
    PunchLeft = 3,
    PunchRight = 4,
};

enum class BossState : int {
    Idle = 0,
    Hit = 1,
    Attack = 2,
    Block = 3,
    Rage = 4,
    Static = 5,
    Death = 6,
    Stunned = 7,
    Taunted = 8,
};

enum class RageState : int {
    FinishRage = 0,
    StartRage = 1,
    RunRage = 2,
};

enum class GM_State : int {
    Game = 0,
    FinishHim = 1,
    Gameover = 2,
};

BB_ENUM_NAMES(PlayerState, "Idle", "Attack", "Block", "Power", "Death", "Static");
BB_ENUM_NAMES(AttackState, "Idle", "PunchUpRight", "PunchUpLeft", "PunchLeft", "PunchRight");
BB_ENUM_NAMES(BossState, "Idle", "Hit", "Attack", "Block", "Rage", "Static", "Death", "Stunned",
              "Taunted");
BB_ENUM_NAMES(RageState, "FinishRage", "StartRage", "RunRage");
BB_ENUM_NAMES(GM_State, "Game", "FinishHim", "Gameover");

// What the fighter or the boss tells the match to show on the fight
// interface (the match listens; see engine::Signal).
enum class FightCue : int {
    RageReady = 0,    // the rage meter is full
    RageStarted = 1,  // the rage runs
    RageEnded = 2,    // the rage is over
    Danger = 3,       // health is low
};
