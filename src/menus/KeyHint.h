#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

// A hint that names a control's key or pad button ("RAGE READY (S)", a key
// cap in the tutorial) as the player has bound it, a pad button with the
// marks of the pad in use ("RAGE READY (R2)"), and names it again as soon
// as the bindings or the pad change (the Controls page over a paused fight).
//
//   "KeyHint": {"label": "Hint#UIText", "actions": ["PunchHighLeft", "PunchLowLeft"],
//               "device": "Pad", "format": "%"}
//
// Each action gives its first key (or button), in capitals, a space
// between them; "%" in `format` stands for them. A key named in many
// letters ("LEFT SHIFT") widens the hint's `box`, so the words stay on it.
class KeyHint : public engine::Component {
    BB_COMPONENT(KeyHint)
public:
    engine::Ref<engine::UIText> label;
    std::vector<std::string> actions;
    // "Keyboard", "Pad", or "LastUsed": the pad's buttons once a pad button
    // was pressed, the keys again once a key was (the fight's cues), and
    // `touchFormat` once an on-screen button was.
    std::string device = "Keyboard";
    std::string format = "%";
    // The words on touch, naming the on-screen buttons ("TAP BLOCK"); empty:
    // `format` with the keys on touch too.
    std::string touchFormat;
    engine::Ref<engine::UIRect> box;  // optional: the cap or backing the words sit on
    float letterWidth = 0.7f;         // of the font size: a capital's width, a little over

    // The hint's words with the bindings of now.
    std::string Words() const;
    void Refresh();

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

private:
    std::uint64_t shown_ = 0;     // the bindings' revision last shown
    std::uint64_t language_ = 0;  // the language's version last shown
    float boxWidth_ = 0;          // design pixels: the box as the scene made it
    bool onPad_ = false;          // LastUsed: the pad was pressed last
    bool onTouch_ = false;        // LastUsed: an on-screen button was pressed last
};
