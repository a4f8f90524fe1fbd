#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

// The words of every spoken line sounding now ("GRUMBOLT: Eat this!"), on a
// strip low in the middle of the screen, for players who cannot hear them.
// A line shows from the frame its voice starts until the voice ends (the
// sound service's captions), newest at the bottom; long lines wrap, and when
// there are more rows than the strip holds the oldest go first.
//
// Settings: "captions" 0 off, 1 on, 2 only while the sound is muted (the
// default; muted is the effects and voices volumes both 0, or the master 0);
// "caption_size" 100..200 (%) scales the letters, and the strip keeps its
// width so it stays between the touch controls (more rows instead).
//
// The strip never covers an on-screen touch control: it rises above any
// visible one under it. It lives in the persistent template, so the menus
// and the fights show it alike; a second copy removes its own object.
class CaptionStrip : public engine::Component {
    BB_COMPONENT(CaptionStrip)
public:
    static CaptionStrip* Instance(const engine::World& world);

    // Moved, sized and shown by the strip; its rows are children of it.
    engine::Ref<engine::UIRect> ui_strip;
    // The rows, top first; unused rows are emptied.
    std::vector<engine::Ref<engine::UIText>> ui_rows;
    float fontSize = 38;   // design pixels at 100 %
    float rowHeight = 50;  // design pixels at 100 %
    float padding = 14;    // design pixels above and below the rows
    float margin = 16;     // design pixels from the screen's bottom and the controls
    int charsPerRow = 34;  // letters that fit the strip width at 100 % (capitals are wide)

    // What shows now, rows joined by " / "; empty while hidden.
    std::string shownText;

    // Greedy word wrap of `line` into rows of at most `budget` letters (a
    // longer word gets a row of its own), added to `rows`.
    static void Wrap(std::vector<std::string>& rows, const std::string& line, std::size_t budget);
    // The letters a row holds at a caption size (percent).
    std::size_t RowLetters(int percent) const;

    static constexpr const char* kModeKey = "captions";
    static constexpr const char* kSizeKey = "caption_size";

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    bool wanted() const;
    int sizePercent() const;
    void rebuild(int percent);
    void place(int percent);

    // What the rows were built from: rebuilt only when it changes, so a
    // steady line costs no allocation per frame.
    std::vector<std::uintptr_t> builtFrom_;
    int builtPercent_ = 0;
    std::uint64_t builtLanguage_ = 0;
    std::vector<std::string> rows_;
};
