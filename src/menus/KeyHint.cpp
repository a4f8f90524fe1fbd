/*
 * Builds the hint's words from the current bindings and language and writes them to the label.
 * onUpdate compares the binding revision and language version with those last shown, and for
 * "LastUsed" also tracks which kind of input was pressed last; Refresh runs only when something
 * changed.
 */
#include "menus/KeyHint.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/input.h"
#include "engine/core/input_action.h"
#include "engine/core/input_bindings.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"

void KeyHint::describe(engine::TypeBuilder<KeyHint>& t) {
    t.section("KEY HINT");
    t.required("label", &KeyHint::label, "the hint names no key");
    t.field("actions", &KeyHint::actions);
    t.field("device", &KeyHint::device);
    t.field("format", &KeyHint::format);
    t.field("touchFormat", &KeyHint::touchFormat);
    t.field("box", &KeyHint::box);
    t.field("letterWidth", &KeyHint::letterWidth);
}

std::string KeyHint::Words() const {
    // With no touch words the hint falls through to `format`, naming keys for the device that was
    // in use before the touch.
    if (onTouch_ && !touchFormat.empty())
        return world().system<engine::Translation>().text(touchFormat);
    const engine::InputBindings& bindings = world().input().bindings();
    const auto& words = world().system<engine::Translation>();
    const engine::InputDevice d = device == "Pad" || (device == "LastUsed" && onPad_)
                                      ? engine::InputDevice::Pad
                                      : engine::InputDevice::Keyboard;
    std::string keys;
    for (const std::string& name : actions) {
        if (!keys.empty()) keys += ' ';
        const engine::InputAction* action = engine::InputActions::find(name);
        // Only the first code bound to an action is named. An unknown action or an unbound one
        // shows as "-", so two actions with the second unbound could read "S -".
        const int code = action ? bindings.codes(*action, d)[0] : engine::kNoCode;
        keys += code == engine::kNoCode ? "-" : words.keys(bindings.describeCode(d, code));
    }
    std::string out = words.text(format);
    // Only the first "%" is replaced; a format without one is shown unchanged.
    if (const auto at = out.find('%'); at != std::string::npos) out.replace(at, 1, keys);
    return out;
}

void KeyHint::Refresh() {
    // Both versions are stored before the label check, so a hint without a label does not refresh
    // again every frame.
    shown_ = world().input().bindings().revision();
    language_ = world().system<engine::Translation>().version();
    engine::UIText* text = label.get();
    if (!text) return;
    text->setText(Words());
    if (engine::UIRect* rect = box.get()) {
        // Room for the letters and about a letter of air at each end.
        const float letters = static_cast<float>(text->text.size()) + 1.5f;
        // "LEFT SHIFT" has 10 characters: (10 + 1.5) * 0.7 is 8.05 times the font size, or 161 at
        // size 20. The box never gets narrower than the scene made it, and it shrinks back when a
        // shorter name returns.
        rect->size.x = std::max(boxWidth_, letters * letterWidth * text->fontSize);
    }
}

void KeyHint::onCreate() {
    // Taken before the first Refresh can widen the box, because it is the lower limit for every
    // later width.
    if (const engine::UIRect* rect = box.get()) boxWidth_ = rect->size.x;
    for (const std::string& name : actions)
        if (!engine::InputActions::find(name)) sceneError("actions", "no control '" + name + "'");
    if (device != "Keyboard" && device != "Pad" && device != "LastUsed")
        sceneError("device", "'" + device + "' is not \"Keyboard\", \"Pad\" or \"LastUsed\"");
}

void KeyHint::onEnable() {
    Refresh();
}

void KeyHint::onUpdate() {
    const engine::Input& in = world().input();
    bool changed = in.bindings().revision() != shown_ ||
                   world().system<engine::Translation>().version() != language_;
    if (device == "LastUsed") {
        const bool pad = in.codeDown(engine::InputDevice::Pad) != engine::kNoCode;
        const bool keys = in.codeDown(engine::InputDevice::Keyboard) != engine::kNoCode;
        const bool touch = in.anyButtonDown();
        // A touch wins over a key or pad press in the same frame, and repeated touches change
        // nothing. If a key and a pad button go down together without a touch, the pad wins.
        if (touch && !onTouch_) {
            onTouch_ = true;
            changed = true;
        } else if ((pad || keys) && !touch && (onTouch_ || onPad_ != pad)) {
            onTouch_ = false;
            onPad_ = pad;
            changed = true;
        }
    }
    if (changed) Refresh();
}
