#include "match/SpeechLines.h"

#include <algorithm>

#include "engine/core/describe.h"

void SpeechLines::describe(engine::TypeBuilder<SpeechLines>& t) {
    t.required("text", &SpeechLines::text, "the bubble shows no words");
    t.field("lines", &SpeechLines::lines);
}

std::size_t SpeechLines::saidInPool() const {
    const engine::SceneObject* parent = object().parent();
    if (!parent) return shown_;
    std::size_t said = 0;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (const auto* s = parent->child(i)->getComponent<SpeechLines>()) said += s->shown_;
    return said;
}

void SpeechLines::onPrepare() {
    // Room for the longest line, so that showing the bubble copies its words
    // into the text it has.
    std::size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    if (text) text->text.reserve(longest);
}

void SpeechLines::onEnable() {
    if (!text || lines.empty()) return;
    text->text = lines[saidInPool() % lines.size()];  // a copy into the room made
    ++shown_;
}
