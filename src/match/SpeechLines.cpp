/*
 * Picks a bubble's line from the total showings of its whole pool, so no bubble keeps a turn of
 * its own.
 */
#include "match/SpeechLines.h"

#include "engine/core/describe.h"

void SpeechLines::describe(engine::TypeBuilder<SpeechLines>& t) {
    t.required("text", &SpeechLines::text, "the bubble shows no words");
    t.field("lines", &SpeechLines::lines);
}

// Without a parent the bubble counts alone; otherwise the loop over the parent's direct children
// already includes this one.
std::size_t SpeechLines::saidInPool() const {
    const engine::SceneObject* parent = object().parent();
    if (!parent) return shown_;
    std::size_t said = 0;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (const auto* s = parent->child(i)->getComponent<SpeechLines>()) said += s->shown_;
    return said;
}

void SpeechLines::onEnable() {
    if (!text || lines.empty()) return;
    // With 3 lines and siblings at 2 and 2 showings, 4 % 3 gives lines[1]. Counting comes after,
    // or the first line would be skipped.
    text->setText(lines[saidInPool() % lines.size()]);
    ++shown_;
}
