/*
 * Picks the words of a speech bubble each time it is enabled, in turn with its sibling bubbles. No
 * object holds the shared turn: each bubble keeps its own count and times, and onEnable combines
 * them across the parent's children before it chooses. SaidClip then answers for that choice until
 * the next enabling.
 */
#include "match/SpeechLines.h"

#include <algorithm>

#include "engine/core/describe.h"

void SpeechLines::describe(engine::TypeBuilder<SpeechLines>& t) {
    t.required("text", &SpeechLines::text, "the bubble shows no words");
    t.field("lines", &SpeechLines::lines);
    t.field("clips", &SpeechLines::clips);
    t.field("repeatAfter", &SpeechLines::repeatAfter).unit("s");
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
    saidAt_.assign(lines.size(), -1.0);
}

// Siblings may hold fewer lines, so i is checked against each list before it is read.
double SpeechLines::lastSaidInPool(std::size_t i) const {
    const engine::SceneObject* parent = object().parent();
    double last = i < saidAt_.size() ? saidAt_[i] : -1.0;
    if (!parent) return last;
    for (std::size_t c = 0; c < parent->childCount(); ++c)
        if (const auto* s = parent->child(c)->getComponent<SpeechLines>();
            s && i < s->saidAt_.size())
            last = std::max(last, s->saidAt_[i]);
    return last;
}

void SpeechLines::onEnable() {
    said_ = -1;
    if (!text || lines.empty()) return;
    if (saidAt_.size() != lines.size()) saidAt_.assign(lines.size(), -1.0);
    const double now = time().time();
    const std::size_t first = saidInPool();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t i = (first + k) % lines.size();
        const double last = lastSaidInPool(i);
        if (last >= 0 && now - last < repeatAfter) continue;
        text->text = lines[i];  // a copy into the room made
        saidAt_[i] = now;
        said_ = static_cast<int>(i);
        shown_ += k + 1;  // the skipped lines keep their turn order
        return;
    }
    // said_ is still -1 and shown_ is unchanged here, so SaidClip gives null and the turn does not
    // move.
    object().setActive(false);  // every line was said too lately
}

const engine::Asset<engine::AudioClip>* SpeechLines::SaidClip() const {
    if (said_ < 0 || static_cast<std::size_t>(said_) >= clips.size()) return nullptr;
    return &clips[static_cast<std::size_t>(said_)];
}
