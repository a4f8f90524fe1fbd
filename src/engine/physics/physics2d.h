#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/describe_fwd.h"
#include "engine/core/frame_system.h"
#include "engine/core/ref.h"

namespace engine {

class Collider2D;
class World;

// Bit i set: layer i takes part.
using LayerMask = std::uint32_t;

// 2D queries against the live colliders of the world. Layers are named in
// the project (content/project.json); only layers 0..31 fit in a mask.
//
// Queries read the scene as it is at the call: colliders created, moved or
// disabled earlier in the same frame are seen at once.
class Physics2D : public FrameSystem {
public:
    explicit Physics2D(World& world) : world_(world) {}

    void setLayerNames(std::vector<std::string> names) { layerNames_ = std::move(names); }
    const std::vector<std::string>& layerNames() const { return layerNames_; }
    // -1 when unknown.
    int layer(std::string_view name) const;
    // Empty when unknown.
    const std::string& layerName(int layer) const;
    // Unknown names add nothing (check them with layer()).
    LayerMask mask(std::initializer_list<std::string_view> names) const;
    LayerMask mask(std::span<const std::string> names) const;

    // Sweeps a circle of `radius` from `origin` along `direction` (normalised
    // here) over `distance`; returns the first collider touched, a collider
    // already overlapping the circle at the origin counting as touched at
    // distance 0, and one touched only at the end of the sweep counting too.
    // Disabled colliders and inactive objects are skipped; among colliders
    // touched at the same distance the first in scene order wins. Makes no
    // heap allocation.
    struct Hit {
        Ref<Collider2D> collider;  // empty once the collider is destroyed
        float distance = 0;        // along the sweep, world units
        glm::vec2 point{0.0f};     // contact point on the collider
        explicit operator bool() const { return collider != nullptr; }
        static void describe(RecordBuilder<Hit>& r);
    };
    Hit circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                   LayerMask mask) const;

    // Distance within which shapes count as touching, world units.
    static constexpr float kTouchTolerance = 0.005f;

private:
    World& world_;
    std::vector<std::string> layerNames_;
};

}  // namespace engine
