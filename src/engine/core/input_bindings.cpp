/*
 * Answers which codes drive an action by looking for an override first and falling back to the
 * action's named defaults. Changes to a binding go through set, which keeps at most one override
 * per action and device and drops it when it equals the defaults, so overrides_ holds just the
 * differences. bind settles conflicts inside one group before it calls set, while load stores
 * everything first and settles clashes afterwards. load and save walk InputActions, so an action
 * has to be added there before its stored key can be read or written.
 */
#include "engine/core/input_bindings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/text_marks.h"

namespace engine {
namespace {

std::string_view nameOf(InputDevice device, int code) {
    return device == InputDevice::Keyboard ? keyName(code) : padButtonName(code);
}

int codeOf(InputDevice device, std::string_view name) {
    return device == InputDevice::Keyboard ? keyScancode(name) : padButton(name);
}

// Free slots hold kNoCode themselves, so without the first test two actions with an empty second
// slot would count as sharing a key.
bool holds(const InputBindings::Codes& codes, int code) {
    return code != kNoCode && std::find(codes.begin(), codes.end(), code) != codes.end();
}

constexpr InputDevice kDevices[] = {InputDevice::Keyboard, InputDevice::Pad};

}  // namespace

// The pad wording depends on padStyle_, which is why setPadStyle raises the revision as a rebind
// does.
std::string InputBindings::describeCode(InputDevice device, int code) const {
    if (device == InputDevice::Keyboard) return std::string(keyName(code));
    return padButtonLabel(padStyle_, code);
}

std::string InputBindings::settingsKey(const InputAction& action, InputDevice device) {
    return (device == InputDevice::Keyboard ? "key." : "pad.") + std::string(action.name);
}

// Slots keep their places: MenuConfirm's "Return" and "Keypad Enter" give {40, 88}, MenuBack's
// lone "Escape" gives {41, -1}. A name that codeOf does not find also leaves kNoCode in its slot.
InputBindings::Codes InputBindings::defaults(const InputAction& action, InputDevice device) {
    const auto& names = device == InputDevice::Keyboard ? action.keys : action.pads;
    Codes out{kNoCode, kNoCode};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) out[i] = codeOf(device, names[i]);
    return out;
}

// The pointer leads into overrides_, so it holds only until the next set, load or reset.
const InputBindings::Override* InputBindings::find(const InputAction& action,
                                                   InputDevice device) const {
    for (const Override& o : overrides_)
        if (o.device == device && o.action == action.name) return &o;
    return nullptr;
}

InputBindings::Codes InputBindings::codes(const InputAction& action, InputDevice device) const {
    const Override* o = find(action, device);
    return o ? o->codes : defaults(action, device);
}

// The override keeps a view of action.name, not a copy, so the name's text must outlive these
// bindings; actions declared as constants satisfy that.
void InputBindings::set(const InputAction& action, InputDevice device, Codes codes) {
    ++revision_;
    overrides_.erase(std::remove_if(overrides_.begin(), overrides_.end(),
                                    [&](const Override& o) {
                                        return o.device == device && o.action == action.name;
                                    }),
                     overrides_.end());
    // Both slots are compared: MenuConfirm on {40, -1} differs from its default {40, 88} and is
    // stored, while MenuBack on {41, -1} equals its default and leaves no override.
    if (codes != defaults(action, device)) overrides_.push_back({action.name, device, codes});
}

std::string InputBindings::describe(const InputAction& action, InputDevice device) const {
    std::string out;
    for (int code : codes(action, device)) {
        if (code == kNoCode) continue;
        if (!out.empty()) out += " / ";
        out += describeCode(device, code);
    }
    return out.empty() ? NK_("none") : out;
}

// Goes by the codes in force, overrides included, and the first match in list order wins.
const InputAction* InputBindings::holder(std::string_view group, InputDevice device,
                                         int code) const {
    for (const InputAction* a : InputActions::all())
        if (a->group == group && holds(codes(*a, device), code)) return a;
    return nullptr;
}

const InputAction* InputBindings::holder(InputDevice device, int code) const {
    for (const InputAction* a : InputActions::all())
        if (holds(codes(*a, device), code)) return a;
    return nullptr;
}

// With Swap, putting MenuBack (41) on Return (40) gives MenuBack {40, -1} and MenuConfirm {41,
// -1}: the other action loses its second key too. Unknown, Unchanged and Refused return before any
// set, so neither the bindings nor the revision move.
InputBindings::Outcome InputBindings::bind(const InputAction& action, InputDevice device, int code,
                                           Conflict conflict) {
    if (nameOf(device, code).empty()) return {Outcome::Unknown};
    // Copied before either set runs, because the swap hands old[0] on and the checks below need
    // the state from before.
    const Codes old = codes(action, device);
    // Pressing a key the action has already keeps all of its keys.
    if (holds(old, code)) return {Outcome::Unchanged};
    const InputAction* other = holder(action.group, device, code);
    if (other && (conflict == Conflict::Refuse || old[0] == kNoCode))
        return {Outcome::Refused, other};
    if (other) set(*other, device, {old[0], kNoCode});
    set(action, device, {code, kNoCode});
    return {other ? Outcome::Swapped : Outcome::Bound, other};
}

// Of a clashing pair the later action is returned if it has an override, otherwise the earlier
// one. As defaults do not clash, the action returned is then one the player changed, and resetting
// it makes a difference.
const InputAction* InputBindings::firstClash(InputDevice device) const {
    const auto& all = InputActions::all();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i]->group != all[j]->group) continue;
            const Codes b = codes(*all[j], device);
            for (int code : codes(*all[i], device))
                if (holds(b, code)) return find(*all[j], device) ? all[j] : all[i];
        }
    return nullptr;
}

void InputBindings::load(Settings& settings) {
    overrides_.clear();
    ++revision_;
    // The value is read for the message before the key is deleted, and describe has to find the
    // default in force again, so a caller drops any override first.
    const auto putBack = [&](const InputAction& action, InputDevice device,
                             const std::string& why) {
        const std::string key = settingsKey(action, device);
        Log::error("settings: " + key + " = " + std::to_string(settings.getInt(key)) + " " + why +
                   "; " + std::string(action.label) + " is back on " + describe(action, device));
        settings.deleteKey(key);
    };
    for (const InputAction* a : InputActions::all())
        for (InputDevice device : kDevices) {
            const std::string key = settingsKey(*a, device);
            if (!settings.hasKey(key)) continue;
            const int code = settings.getInt(key);
            // A stored kNoCode is accepted: it means the player left the action without a key, not
            // that the entry is broken.
            if (code == kNoCode || !nameOf(device, code).empty())
                set(*a, device, {code, kNoCode});
            else
                putBack(*a, device,
                        device == InputDevice::Keyboard ? "is not a key" : "is not a pad button");
        }
    // Defaults never clash, so putting back one of each pair ends it.
    for (InputDevice device : kDevices)
        for (std::size_t n = 0; n < InputActions::all().size(); ++n) {
            // Each round removes one override, so as many rounds as there are actions are enough.
            // If MenuUp is stored as 81, MenuDown's default, MenuDown has no override and MenuUp
            // goes back to 82; if both are stored as 44, MenuDown, the later one, goes back.
            const InputAction* a = firstClash(device);
            if (!a) break;
            // Kept from before the reset, since the search below needs the clashing code to name
            // the action that still holds it.
            const Codes stored = codes(*a, device);
            set(*a, device, defaults(*a, device));
            const InputAction* other = nullptr;
            for (const InputAction* b : InputActions::all())
                if (!other && b != a && b->group == a->group)
                    for (int code : stored)
                        if (holds(codes(*b, device), code)) other = b;
            putBack(*a, device,
                    "is " + std::string(other ? other->label : "another control") + "'s too");
        }
}

void InputBindings::save(Settings& settings) const {
    for (const InputAction* a : InputActions::all())
        for (InputDevice device : kDevices) {
            const std::string key = settingsKey(*a, device);
            // One number is enough: bind and load fill only the first slot, and a pair equal to
            // the defaults never becomes an override. An entry that already has the right value is
            // not written again.
            if (const Override* o = find(*a, device)) {
                if (!settings.hasKey(key) || settings.getInt(key) != o->codes[0])
                    settings.setInt(key, o->codes[0]);
            } else if (settings.hasKey(key)) {
                settings.deleteKey(key);
            }
        }
}

}  // namespace engine
