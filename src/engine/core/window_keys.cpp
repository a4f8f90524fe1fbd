/*
 * Holds the fixed table of window keys and finds an entry by scancode, translating each key's name
 * on every lookup.
 */
#include "engine/core/window_keys.h"

#include <array>

#include "engine/core/key_names.h"
#include "engine/core/text_marks.h"

namespace engine {
namespace {

constexpr std::array<WindowKey, 3> kWindowKeys{{
    {"F11", NK_("fullscreen"), WindowCommand::Fullscreen},
    {"F12", NK_("screenshot"), WindowCommand::Screenshot},
    {"F3", NK_("frame times"), WindowCommand::FrameTimes},
}};

}  // namespace

std::span<const WindowKey> windowKeys() {
    return kWindowKeys;
}

// The result points into the static table, so callers may keep it.
const WindowKey* windowKey(int scancode) {
    for (const WindowKey& k : kWindowKeys)
        if (keyScancode(k.key) == scancode) return &k;
    return nullptr;
}

}  // namespace engine
