#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/text_renderer.h"

// Puts the boss's words in a speech bubble: each time the bubble shows, its
// text takes the next of `lines`. The bubbles of one pool (the children of
// one parent) share the turn: a bubble says the line after the last one any
// of them said, skipping a line any of them said less than `repeatAfter`
// seconds ago; with none left the bubble hides again at once. `clips[i]`
// is the voice of `lines[i]` (the dialogue plays it, so the bubble shows
// what is heard). It draws nothing from the fight's random generator, so
// fights and replays are unchanged.
class SpeechLines : public engine::Component {
    BB_COMPONENT(SpeechLines)
public:
    engine::Ref<engine::TextRenderer> text;
    std::vector<std::string> lines;
    std::vector<engine::Asset<engine::AudioClip>> clips;
    float repeatAfter = 20;  // seconds before a line may be said again

    // The voice of the line this showing says; null when none.
    const engine::Asset<engine::AudioClip>* SaidClip() const;

protected:
    void onPrepare() override;
    void onEnable() override;

private:
    // Lines said so far by this bubble and its siblings.
    std::size_t saidInPool() const;
    // When any bubble of the pool last said line i (seconds); below 0: never.
    double lastSaidInPool(std::size_t i) const;

    std::size_t shown_ = 0;
    std::vector<double> saidAt_;  // seconds, by line
    int said_ = -1;               // this showing's line
};
