/*
 * Shows the audio system's current captions as wrapped rows of text on a strip. Each frame
 * onUpdate decides whether captions are wanted, rebuilds the rows when the clips, text size or
 * language changed, and then places the strip. rebuild leaves its result in rows_, which place
 * uses for the height and row positions, so it has to run first. Clearing builtFrom_ while hidden
 * forces a rebuild at the next caption.
 */
#include "presentation/CaptionStrip.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/describe.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "settings/GameSettings.h"

CaptionStrip* CaptionStrip::Instance(const engine::World& world) {
    return world.service<CaptionStrip>();
}

namespace {

// Letters, not bytes: a Cyrillic letter takes two in UTF-8.
std::size_t letters(std::string_view text) {
    // In UTF-8 each byte of the form 10xxxxxx continues a character, so counting the others counts
    // characters: two Cyrillic letters are four bytes and count as 2.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// Fills rows greedily and appends them to what is there, so each line starts a row of its own.
// With a budget of 8, "one two three" gives "one two" (3 + 1 + 3 = 7) and "three", since 7 + 1 + 5
// = 13 is too long. Repeated spaces collapse into one.
void CaptionStrip::Wrap(std::vector<std::string>& rows, const std::string& line,
                        std::size_t budget) {
    std::string row;
    std::size_t rowLetters = 0, at = 0;
    while (at < line.size()) {
        std::size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        const std::string_view word(line.data() + at, end - at);
        if (!word.empty()) {
            const std::size_t n = letters(word);
            // The 1 is the joining space. The test for an empty row lets a word longer than the
            // budget stand whole on its own row.
            if (!row.empty() && rowLetters + 1 + n > budget) {
                rows.push_back(std::move(row));
                row.clear();
                rowLetters = 0;
            }
            if (!row.empty()) {
                row += ' ';
                ++rowLetters;
            }
            row += word;
            rowLetters += n;
        }
        at = end + 1;
    }
    if (!row.empty()) rows.push_back(std::move(row));
}

std::size_t CaptionStrip::RowLetters(int percent) const {
    // Bigger letters, the same strip: fewer of them to a row.
    return std::max<std::size_t>(8, static_cast<std::size_t>(charsPerRow * 100 / percent));
}

void CaptionStrip::describe(engine::TypeBuilder<CaptionStrip>& t) {
    t.section("UI");
    t.required("ui_strip", &CaptionStrip::ui_strip);
    t.field("ui_rows", &CaptionStrip::ui_rows);
    t.section("LAYOUT");
    t.field("fontSize", &CaptionStrip::fontSize).unit("px").range(1, 1000);
    t.field("rowHeight", &CaptionStrip::rowHeight).unit("px").range(1, 1000);
    t.field("padding", &CaptionStrip::padding).unit("px").range(0, 1000);
    t.field("margin", &CaptionStrip::margin).unit("px").range(0, 1000);
    t.field("charsPerRow", &CaptionStrip::charsPerRow).range(1, 1000);
    t.runtime("shownText", &CaptionStrip::shownText);
}

void CaptionStrip::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

bool CaptionStrip::wanted() const {
    const int mode = GameSettings::Of(world()).Get(kModeKey);
    // Mode 1 shows captions regardless of volume and mode 2 when speech and effects cannot be
    // heard: master at 0, or effects and voices both at 0. Other modes show none.
    if (mode != 2) return mode == 1;
    const auto& a = world().system<engine::AudioSystem>();
    return a.masterVolume() <= 0.0f || (a.effectsVolume() <= 0.0f && a.voicesVolume() <= 0.0f);
}

int CaptionStrip::sizePercent() const {
    return GameSettings::Of(world()).Get(kSizeKey);
}

void CaptionStrip::onUpdate() {
    engine::UIRect* strip = ui_strip.get();
    if (!strip) return;
    const auto* audio = world().findSystem<engine::AudioSystem>();
    const bool show = audio && !audio->captions().empty() && wanted();
    if (!show) {
        if (strip->object().activeSelf()) strip->object().setActive(false);
        if (!shownText.empty()) shownText.clear();
        builtFrom_.clear();
        return;
    }
    const int percent = sizePercent();
    const std::uint64_t language = world().system<engine::Translation>().version();
    bool same = percent == builtPercent_ && language == builtLanguage_ &&
                builtFrom_.size() == audio->captions().size();
    // Clips are told apart by address, kept as a plain number and not followed. The size
    // comparison above keeps the index within the captions.
    for (std::size_t i = 0; same && i < builtFrom_.size(); ++i)
        same = builtFrom_[i] == reinterpret_cast<std::uintptr_t>(audio->captions()[i].clip.get());
    if (!same) rebuild(percent);
    // Done every frame, not just after a rebuild, because touch controls may appear or move under
    // an unchanged caption.
    place(percent);
    // Switched on last, once text and position are current, so old rows do not show for a moment.
    if (!strip->object().activeSelf()) strip->object().setActive(true);
}

void CaptionStrip::rebuild(int percent) {
    const auto& lines = world().system<engine::AudioSystem>().captions();
    builtFrom_.clear();
    builtPercent_ = percent;
    const auto& words = world().system<engine::Translation>();
    builtLanguage_ = words.version();
    rows_.clear();
    const std::size_t budget = RowLetters(percent);
    for (const auto& line : lines) {
        builtFrom_.push_back(reinterpret_cast<std::uintptr_t>(line.clip.get()));
        const auto& clip = *line.clip;
        // The voice stays English; its words are read in the player's language.
        const std::string& caption = words.text(clip.caption);
        Wrap(rows_, clip.speaker.empty() ? caption : words.text(clip.speaker) + ": " + caption,
             budget);
    }
    const std::size_t room = ui_rows.size();
    // The oldest rows go first: five rows with room for three lose the first two.
    if (rows_.size() > room) rows_.erase(rows_.begin(), rows_.end() - static_cast<long>(room));
    // The rows fill from the bottom: the newest line sits lowest.
    const std::size_t empty = room - rows_.size();
    shownText.clear();
    for (std::size_t i = 0; i < room; ++i) {
        engine::UIText* row = ui_rows[i].get();
        const std::string& text = i < empty ? std::string() : rows_[i - empty];
        if (row) {
            row->text = text;
            row->fontSize = fontSize * static_cast<float>(percent) / 100.0f;
        }
        if (!text.empty()) {
            if (!shownText.empty()) shownText += " / ";
            shownText += text;
        }
    }
}

void CaptionStrip::place(int percent) {
    engine::UIRect& strip = *ui_strip;
    const float scale = static_cast<float>(percent) / 100.0f;
    // The padding does not grow with the text size. Two rows of 40 px at 150 percent with 10 px
    // padding make 2 * 40 * 1.5 + 20 = 140 px.
    const float height = static_cast<float>(rows_.size()) * rowHeight * scale + 2 * padding;
    strip.size.y = height;
    // The filled rows from the strip's top down (each row anchored to its top).
    const std::size_t empty = ui_rows.size() - rows_.size();
    for (std::size_t i = empty; i < ui_rows.size(); ++i) {
        engine::UIText* row = ui_rows[i].get();
        auto* rect = row ? row->object().getComponent<engine::UIRect>() : nullptr;
        if (!rect) continue;
        rect->size.y = rowHeight * scale;
        // Negative y runs down from the strip's top: in the example above the rows sit at -10 and
        // -70.
        rect->anchoredPosition.y = -(padding + static_cast<float>(i - empty) * rowHeight * scale);
    }
    // Lift it above every visible touch control it would cover.
    const float half = strip.size.x / 2;
    const float centre = 960.0f;
    float bottom = margin;
    const auto& buttons = world().components<engine::VirtualButton>();
    // Lifting over one control can bring the strip against another already checked, so passes
    // repeat until one moves nothing. With a 20 px margin and a 140 px strip, a control up to 200
    // lifts the bottom to 220; one spanning 300 to 400 then overlaps 220 to 360 and lifts it to
    // 420. A control once cleared stays below, so one pass per control plus a last one is enough.
    for (std::size_t pass = 0; pass <= buttons.size(); ++pass) {
        bool moved = false;
        for (const engine::VirtualButton* b : buttons) {
            const engine::SceneObject& o = b->object();
            if (!o.activeInHierarchy() || o.isDestroying()) continue;
            const auto* rect = o.getComponent<engine::UIRect>();
            if (!rect) continue;
            const auto box = rect->canvasBox();
            // The comparisons are strict, so boxes that merely touch do not count as overlapping.
            const bool overlaps = box.min.x < centre + half && box.max.x > centre - half &&
                                  box.min.y < bottom + height && box.max.y > bottom;
            if (overlaps) {
                bottom = box.max.y + margin;
                moved = true;
            }
        }
        if (!moved) break;
    }
    strip.anchoredPosition.y = bottom;
}
