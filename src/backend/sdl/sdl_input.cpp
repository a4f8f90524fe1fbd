#include "backend/sdl/sdl_input.h"

#include <algorithm>

#include "engine/core/log.h"

namespace backend {
namespace {

const char* padKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_X:
            return "Z";
        case SDL_CONTROLLER_BUTTON_A:
            return "X";
        case SDL_CONTROLLER_BUTTON_B:
            return "N";
        case SDL_CONTROLLER_BUTTON_Y:
            return "M";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "Space";
        case SDL_CONTROLLER_BUTTON_START:
            return "Escape";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Return";
        default:
            return nullptr;
    }
}

// The menus' names for the same buttons (their focus moves with the d-pad,
// A presses, B goes back); the fight reads the keys above.
const char* padOwnKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "PadA";
        case SDL_CONTROLLER_BUTTON_B:
            return "PadB";
        case SDL_CONTROLLER_BUTTON_X:
            return "PadX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "PadY";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "PadLB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "PadRB";
        case SDL_CONTROLLER_BUTTON_START:
            return "PadStart";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        default:
            return nullptr;
    }
}

constexpr Sint16 kTriggerDown = 16000;

}  // namespace

SdlInput::SdlInput(KeySink sink) : sink_(std::move(sink)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::info(std::string("no gamepad support: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

std::string SdlInput::keyName(SDL_Keycode key) {
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

void SdlInput::rumble(float low, float high, double seconds) {
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0, 10.0) * 1000.0);
    // A pad without motors says so (-1): nothing to do.
    for (auto& [id, pad] : controllers_) SDL_GameControllerRumble(pad, motor(low), motor(high), ms);
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        controllers_[id] = pad;
        engine::Log::info(std::string("gamepad connected: ") + SDL_GameControllerName(pad));
    }
}

void SdlInput::setPad(const char* key, bool down) {
    // Two buttons may hold the same key (both shoulders block): release on the last.
    int& holds = padHolds_[key];
    if (down) {
        if (holds++ == 0) sink_(key, true);
    } else if (holds > 0 && --holds == 0) {
        sink_(key, false);
    }
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) sink_(keyName(e.key.keysym.sym), true);
            return true;
        case SDL_KEYUP:
            sink_(keyName(e.key.keysym.sym), false);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // A pad pulled out mid-block must not leave the block held.
                for (auto& [key, holds] : padHolds_) {
                    if (holds > 0) sink_(key, false);
                    holds = 0;
                }
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (const char* key = padKey(e.cbutton.button)) setPad(key, down);
            if (const char* key = padOwnKey(e.cbutton.button)) setPad(key, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            bool down = e.caxis.value > kTriggerDown;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && down != rightTrigger_) {
                rightTrigger_ = down;
                setPad("S", down);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && down != leftTrigger_) {
                leftTrigger_ = down;
                setPad("F", down);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace backend
