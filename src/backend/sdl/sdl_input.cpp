#include "backend/sdl/sdl_input.h"

#include <algorithm>
#include <cstdlib>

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

constexpr Sint16 kTriggerDown = 16000;
// The stick counts as pushed past half way and as let go under a third, so
// a thumb resting near the edge of the dead zone does not flicker.
constexpr int kStickPush = 16384;
constexpr int kStickLetGo = 10000;
constexpr double kRepeatDelay = 0.4;   // seconds held before the first repeat
constexpr double kRepeatEvery = 0.15;  // seconds between repeats

// Left, right; up, down (the window's y grows downwards).
constexpr const char* kStickNames[2][2] = {{"PadStickLeft", "PadStickRight"},
                                           {"PadStickUp", "PadStickDown"}};

engine::PadStyle styleOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return engine::PadStyle::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return engine::PadStyle::Nintendo;
        default:
            return engine::PadStyle::Xbox;
    }
}

}  // namespace

SdlInput::SdlInput(KeySink sink, PadSinks pads) : sink_(std::move(sink)), pads_(std::move(pads)) {
    // The punches sit where Xbox pads have X, A, B, Y on every pad: a
    // Nintendo pad's buttons by their place, not by their letters.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::info(std::string("no gamepad support: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
}

void SdlInput::rumble(float low, float high, double seconds) {
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0, 10.0) * 1000.0);
    // A pad without motors says so (-1): nothing to do.
    for (auto& [id, pad] : open_)
        SDL_GameControllerRumble(pad.controller, motor(low), motor(high), ms);
}

void SdlInput::useStyle(engine::PadStyle style) {
    if (styleSaid_ && style == style_) return;
    style_ = style;
    styleSaid_ = true;
    if (pads_.style) pads_.style(style);
}

void SdlInput::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(id)) {
        SDL_GameControllerClose(controller);  // told twice: the second handle goes
        return;
    }
    Pad& pad = open_[id];  // fresh: no trigger or stick held yet
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    pad.name = name ? name : "gamepad";
    pad.style = styleOf(controller);
    engine::Log::info("gamepad connected: " + pad.name);
    useStyle(pad.style);
}

void SdlInput::closeController(SDL_JoystickID id) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    const std::string name = it->second.name;
    open_.erase(it);
    // A pad pulled out mid-block must not leave the block held; the others
    // press afresh what they still hold.
    for (auto& [button, holds] : padHolds_) {
        if (holds > 0) sink_(button, false);
        holds = 0;
    }
    for (auto& [other, pad] : open_) {
        pad.leftTrigger = pad.rightTrigger = false;
        pad.stick[0] = pad.stick[1] = 0;
    }
    engine::Log::info("gamepad disconnected: " + name);
    if (pads_.lost) pads_.lost(name);
    // The pad plugged in last of those left (ids grow with each plug).
    if (!open_.empty()) useStyle(open_.rbegin()->second.style);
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

void SdlInput::trigger(bool& latch, int axisValue, int button) {
    const bool down = axisValue > kTriggerDown;
    if (down == latch) return;
    latch = down;
    setPad(engine::padButtonName(button), down);
}

void SdlInput::stick(Pad& pad, int axis, int value) {
    int& dir = pad.stick[axis];
    int now = dir;
    if (dir != 0 && value * dir < kStickLetGo) now = 0;
    if (now == 0 && std::abs(value) > kStickPush) now = value > 0 ? 1 : -1;
    if (now == dir) return;
    if (dir != 0) setPad(kStickNames[axis][dir > 0], false);
    dir = now;
    if (dir != 0) setPad(kStickNames[axis][dir > 0], true);
    pad.nextRepeat[axis] = kRepeatDelay;
}

void SdlInput::update(double seconds) {
    for (auto& [id, pad] : open_)
        for (int axis = 0; axis < 2; ++axis) {
            if (pad.stick[axis] == 0) continue;
            pad.nextRepeat[axis] -= seconds;
            if (pad.nextRepeat[axis] > 1e-9) continue;  // frame times add up unevenly
            // One repeat a frame at most: a slow frame is no burst of moves.
            const char* name = kStickNames[axis][pad.stick[axis] > 0];
            setPad(name, false);
            setPad(name, true);
            pad.nextRepeat[axis] = kRepeatEvery;
        }
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL's scancodes are the USB numbers key_names.h uses.
            const std::string_view name = engine::keyName(e.key.keysym.scancode);
            if (!name.empty() && !(e.type == SDL_KEYDOWN && e.key.repeat))
                sink_(name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (auto it = open_.find(e.cbutton.which); down && it != open_.end())
                useStyle(it->second.style);
            setPad(engine::padButtonName(e.cbutton.button), down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = open_.find(e.caxis.which);
            if (it == open_.end()) return true;  // a pad already gone
            Pad& pad = it->second;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    trigger(pad.leftTrigger, e.caxis.value, kLeftTrigger);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    trigger(pad.rightTrigger, e.caxis.value, kRightTrigger);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTX:
                    stick(pad, 0, e.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    stick(pad, 1, e.caxis.value);
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace backend
