#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/render/text_renderer.h"

// Puts the boss's words in a speech bubble: each time the bubble shows, its
// text takes the next of `lines`. The bubbles of one pool (the children of
// one parent) share the turn: a bubble says the line after the last one any
// of them said. It counts showings and draws nothing from the fight's random
// generator, so fights and replays are unchanged.
class SpeechLines : public engine::Component {
    BB_COMPONENT(SpeechLines)
public:
    engine::Ref<engine::TextRenderer> text;
    std::vector<std::string> lines;

protected:
    void onPrepare() override;
    void onEnable() override;

private:
    // Lines said so far by this bubble and its siblings.
    std::size_t saidInPool() const;

    std::size_t shown_ = 0;
};
