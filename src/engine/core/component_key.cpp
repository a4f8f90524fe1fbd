/*
 * Turns a component into a text key and back by walking the object's components in their order.
 * Both directions skip components being destroyed, so they must keep counting alike or keys would
 * name the wrong one.
 */
#include "engine/core/component_key.h"

#include <charconv>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

std::pair<std::string_view, std::size_t> splitOccurrence(std::string_view text) {
    // The shortest text with an index has four characters, such as "A[1]".
    if (text.size() > 3 && text.back() == ']') {
        auto open = text.rfind('[');
        if (open != std::string_view::npos && open + 2 < text.size()) {
            std::size_t n = 0;
            const char* first = text.data() + open + 1;
            const char* last = text.data() + text.size() - 1;
            auto [ptr, ec] = std::from_chars(first, last, n);
            // The number must fill the brackets: "A[1x]" stops early at the x and is returned
            // whole, with 0.
            if (ec == std::errc() && ptr == last) return {text.substr(0, open), n};
        }
    }
    return {text, 0};
}

Component* findComponent(const SceneObject& object, std::string_view key) {
    auto [type, occurrence] = splitOccurrence(key);
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (c.isDestroying() || c.typeName() != type) continue;
        // Counts down on matches only: for "A[1]" the first A lowers 1 to 0 and the second is
        // returned.
        if (occurrence-- == 0) return &c;
    }
    return nullptr;
}

std::string componentKey(const Component& c) {
    std::string key(c.typeName());
    const SceneObject& object = c.object();
    std::size_t before = 0;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& other = object.component(i);
        if (&other == &c) break;
        if (!other.isDestroying() && other.typeName() == c.typeName()) ++before;
    }
    if (before > 0) {
        // Appended piece by piece: "[" + to_string(...) trips GCC 12's -Wrestrict.
        key += '[';
        key += std::to_string(before);
        key += ']';
    }
    return key;
}

}  // namespace engine
