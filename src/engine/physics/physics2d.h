#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/frame_system.h"

namespace engine {

class Collider2D;
class World;

// Bit i set: layer i takes part.
using LayerMask = std::uint32_t;

// 2D queries against the live colliders of the world. Layers are named in
// the project (content/project.json).
class Physics2D : public FrameSystem {
public:
    explicit Physics2D(World& world) : world_(world) {}

    void setLayerNames(std::vector<std::string> names) { layerNames_ = std::move(names); }
    // -1 when unknown.
    int layer(std::string_view name) const;
    const std::string& layerName(int layer) const;
    LayerMask mask(std::initializer_list<std::string_view> names) const;

    // Sweeps a circle of `radius` from `origin` along `direction` (normalised
    // here) over `distance`; returns the first collider touched, a collider
    // already overlapping the circle at the origin counting as touched at
    // distance 0. Disabled colliders and inactive objects are skipped.
    struct Hit {
        Collider2D* collider = nullptr;
        float distance = 0;
        glm::vec2 point{0.0f};
        explicit operator bool() const { return collider != nullptr; }
    };
    Hit circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance, LayerMask mask) const;

private:
    World& world_;
    std::vector<std::string> layerNames_;
};

}  // namespace engine
