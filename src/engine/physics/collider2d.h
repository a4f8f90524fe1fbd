#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

namespace engine {

// 2D colliders in the x-y plane, placed by their object's world transform
// (position, z rotation, x-y scale) and tested on the object's layer.
class Collider2D : public Component {
public:
    glm::vec2 offset{0.0f};  // local units, scaled and rotated with the object
    virtual bool isTrigger() const { return true; }

    // Most points a shape may have; a polygon with more is a scene error.
    static constexpr int kMaxPoints = 32;

    // World-space shape for queries: the convex hull of `points`, grown by
    // `radius` (a circle is one point with a radius).
    struct WorldShape {
        std::array<glm::vec2, kMaxPoints> points{};
        int count = 0;
        float radius = 0.0f;
    };
    // False when there is nothing to test (no points, too many points).
    virtual bool worldShape(WorldShape& out) const = 0;

protected:
    // Local points (offset added) placed in the world by the object's transform.
    void placePoints(const glm::vec2* local, int count, WorldShape& out) const;
};

class CircleCollider2D : public Collider2D {
    BB_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;  // local units; scaled by the larger of |x| and |y| scale

    bool worldShape(WorldShape& out) const override;
};

class BoxCollider2D : public Collider2D {
    BB_COMPONENT(BoxCollider2D)
public:
    glm::vec2 size{1.0f, 1.0f};  // units

    bool worldShape(WorldShape& out) const override;
};

class PolygonCollider2D : public Collider2D {
    BB_COMPONENT(PolygonCollider2D)
public:
    std::vector<glm::vec2> points;  // convex, local units, at most kMaxPoints

    bool worldShape(WorldShape& out) const override;
};

}  // namespace engine
