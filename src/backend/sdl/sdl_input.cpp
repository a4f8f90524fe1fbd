/*
 * Turns keyboard and gamepad events into named down and up reports for one sink. Keys go straight
 * from scancode to name, while pad buttons and triggers pass through setPad, whose hold counts
 * make several pads look like one. Triggers are reduced to buttons by a threshold, with their last
 * state kept between motion events. Pads are opened and closed by the device events given to
 * handle, so the caller has to pass those on as well.
 */
#include "backend/sdl/sdl_input.h"

#include <algorithm>

#include "engine/core/key_names.h"
#include "engine/core/log.h"

namespace backend {
namespace {

// The triggers are axes to the window; the game numbers them after the buttons.
constexpr int kLeftTrigger = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kRightTrigger = SDL_CONTROLLER_BUTTON_MAX + 1;
// With 21 buttons the left trigger is 21 and the right one 22. A library with another count would
// shift both, so the build stops.
static_assert(SDL_CONTROLLER_BUTTON_MAX == 21, "pad numbers are stored in the settings");

// A trigger axis runs from 0 to 32767, so it counts as pressed a little before half way.
constexpr Sint16 kTriggerDown = 16000;

}  // namespace

SdlInput::SdlInput(KeySink sink) : sink_(std::move(sink)) {
    // A failure here is logged and no more, since keys do not depend on the controller subsystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::info(std::string("no gamepad support: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void SdlInput::rumble(float low, float high, double seconds) {
    // Clamping comes before the conversion, as a float outside the range of Uint16 has no defined
    // result. A strength of 0.5 gives 32767.
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0, 10.0) * 1000.0);
    // A pad without motors says so (-1): nothing to do.
    for (auto& [id, pad] : controllers_) SDL_GameControllerRumble(pad, motor(low), motor(high), ms);
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        // The device index is just a place in the current list. The instance id stays with the pad
        // while it is connected, and the removal event carries it.
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        controllers_[id] = pad;
        engine::Log::info(std::string("gamepad connected: ") + SDL_GameControllerName(pad));
    }
}

void SdlInput::setPad(std::string_view name, bool down) {
    if (name.empty()) return;
    // Two pads may hold the same button: release on the last.
    auto it = padHolds_.find(name);
    if (it == padHolds_.end()) it = padHolds_.emplace(std::string(name), 0).first;
    int& holds = it->second;
    // When two pads press the same button the count goes 0, 1, 2 and the sink hears one down; the
    // releases go 2, 1, 0 and it hears one up. A release at count 0 is ignored.
    if (down) {
        if (holds++ == 0) sink_(name, true);
    } else if (holds > 0 && --holds == 0) {
        sink_(name, false);
    }
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL's scancodes are the USB numbers key_names.h uses.
            const std::string_view name = engine::keyName(e.key.keysym.scancode);
            // Held keys repeat their down event, and passing that on would look like new presses.
            if (!name.empty() && !(e.type == SDL_KEYDOWN && e.key.repeat))
                sink_(name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // A pad pulled out mid-block must not leave the block held.
                for (auto& [name, holds] : padHolds_) {
                    if (holds > 0) sink_(name, false);
                    holds = 0;
                }
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            setPad(engine::padButtonName(e.cbutton.button), down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            bool down = e.caxis.value > kTriggerDown;
            // Motion events keep coming while a trigger moves, so a report is made on a change of
            // state alone: values 9000, 17000, 30000, 12000 give a down at 17000 and an up at
            // 12000.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && down != rightTrigger_) {
                rightTrigger_ = down;
                setPad(engine::padButtonName(kRightTrigger), down);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && down != leftTrigger_) {
                leftTrigger_ = down;
                setPad(engine::padButtonName(kLeftTrigger), down);
            }
            // Stick movement ends here too, counted as handled although it reports nothing.
            return true;
        }
        default:
            return false;
    }
}

}  // namespace backend
