#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_action.h"
#include "engine/core/key_names.h"
#include "engine/core/pad_style.h"

namespace engine {

class Settings;

// Which keys and pad buttons drive each action in one world: the action's
// defaults until the player binds one code in their place. Bindings are
// kept in the settings as "key.<Action>" (a scancode) and "pad.<Action>" (a
// pad button number), only while they differ from the defaults; -1 stands
// for "none".
//
//   auto& b = world.input().bindings();
//   auto out = b.bind(FightActions::Block, InputDevice::Keyboard, keyScancode("B"),
//                     InputBindings::Conflict::Swap);
//   if (out.kind == InputBindings::Outcome::Swapped) ... out.other got Block's old key
//   b.save(world.settings());
class InputBindings {
public:
    using Codes = std::array<int, 2>;  // kNoCode where there is none

    Codes codes(const InputAction& action, InputDevice device) const;
    static Codes defaults(const InputAction& action, InputDevice device);
    // What the player reads: "Z", "Return / Keypad Enter", "none".
    std::string describe(const InputAction& action, InputDevice device) const;
    // One code as describe words it ("Z", "LB", "D-pad Up"), a pad button
    // as the connected pad prints it ("L1" on a PlayStation pad).
    std::string describeCode(InputDevice device, int code) const;
    // Whose marks the pad buttons are described with; a change shows as a
    // new revision, so every shown binding is named again.
    PadStyle padStyle() const { return padStyle_; }
    void setPadStyle(PadStyle style) {
        if (style == padStyle_) return;
        padStyle_ = style;
        ++revision_;
    }
    // The action (of `group`) a code drives; null when none does.
    const InputAction* holder(std::string_view group, InputDevice device, int code) const;
    // The action of any group a code drives; null when none does.
    const InputAction* holder(InputDevice device, int code) const;

    enum class Conflict { Refuse, Swap };
    struct Outcome {
        enum Kind {
            Bound,      // the action now has this code alone
            Unchanged,  // it had it already
            Refused,    // `other` has it (Conflict::Refuse, or a swap that would
                        // leave `other` with nothing: the action had no code)
            Swapped,    // `other` has it no more: it took the action's old code
            Unknown     // not a key or button the game reads
        };
        Kind kind = Bound;
        const InputAction* other = nullptr;
    };
    Outcome bind(const InputAction& action, InputDevice device, int code, Conflict conflict);
    void resetToDefaults() {
        overrides_.clear();
        ++revision_;
    }
    // Goes up with every change (a bind, a reset, a load, a pad style): what shows a
    // binding compares it to know when to show it again.
    std::uint64_t revision() const { return revision_; }

    // Reads the bindings of every action in InputActions. A stored code that
    // is no key or button, or that another action of its group already
    // holds, is put back to the default with one log line and removed from
    // the file; everything else in it is kept.
    void load(Settings& settings);
    // Writes what differs from the defaults and removes what does not.
    void save(Settings& settings) const;

    static std::string settingsKey(const InputAction& action, InputDevice device);

private:
    struct Override {
        std::string_view action;  // the action's name
        InputDevice device;
        Codes codes;
    };
    const Override* find(const InputAction& action, InputDevice device) const;
    void set(const InputAction& action, InputDevice device, Codes codes);
    // One action of each clashing pair, or null when none clash.
    const InputAction* firstClash(InputDevice device) const;

    std::vector<Override> overrides_;
    std::uint64_t revision_ = 0;
    PadStyle padStyle_ = PadStyle::Xbox;
};

}  // namespace engine
