#pragma once

#include <string>
#include <string_view>

#include "engine/core/frame_system.h"
#include "engine/core/signal.h"

namespace engine {
class World;
}

// The player's settings as the game uses them (world.system<GameSettings>(),
// or GameSettings::Of(world)): each value read through the schema (clamped
// to its row's range, its default when unset), each change stored at once and
// applied at once -- the volumes to the sound, fullscreen and the frame-time
// overlay to the window, reduce motion to the shake and the flashes -- and
// then told to the components that listen to `changed`.
class GameSettings : public engine::FrameSystem {
public:
    explicit GameSettings(engine::World& world);
    static GameSettings& Of(engine::World& world);

    // The value of a schema key; 0 for a key no row covers.
    int Get(std::string_view key) const;
    // Clamped to the row's range; stored, applied and told when it changes.
    void Set(std::string_view key, int value);
    // The highest value `key` takes now (the language row's: the last
    // language offered).
    int Max(std::string_view key) const;
    // Back to the row's default.
    void Reset(std::string_view key);

    // After the world got its settings file: clamps what was read (one line
    // for each value out of range) and applies every value.
    void Load();

    // Key and new value, after the change is stored and applied.
    engine::Signal<const std::string&, int> changed;

    // Keeps what the window changed itself (F11, F3) in the settings.
    void runPhase(engine::FramePhase phase, engine::World& world) override;

private:
    void ApplyAll();
    void Apply(std::string_view key, int value);
    // The stored language, else the system's (as the app told Translation).
    void ApplyLanguage();

    engine::World& world_;
    std::string refusedLanguage_;
};

// How much camera shake, screen flashes and slow motion are left at the
// player's reduce-motion step (1: all of it, 0: none).
struct MotionComfort {
    float shake = 1;
    float flash = 1;
    float slowMotion = 1;
};
MotionComfort MotionComfortAt(int reduceMotion);
MotionComfort MotionComfortOf(engine::World& world);

// A gamepad rumble (motor strengths 0..1) unless the player turned rumble off.
void PlayRumble(engine::World& world, float low, float high, double seconds);

// Whether a punch or shot pressed this close before its cooldown ends is kept
// and thrown as it ends (the Controls setting "press_buffer").
inline constexpr double kPressBufferSeconds = 0.1;
bool PressBufferOn(engine::World& world);

// A slow-motion time scale (0.2: a fifth of the speed) as reduce motion
// leaves it: nearer 1 the more motion is reduced.
double SlowMotionScale(engine::World& world, double timeScale);
