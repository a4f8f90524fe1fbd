#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/describe.h"

namespace engine {

// 2D colliders in the x-y plane, placed by their object's world transform
// (position, z rotation, x-y scale) and tested on the object's layer.
class Collider2D : public Component {
public:
    glm::vec2 offset{0.0f};
    // World-space shape for queries.
    virtual bool isTrigger() const { return true; }
};

class CircleCollider2D : public Collider2D {
    BB_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
    BB_COMPONENT(BoxCollider2D)
public:
    glm::vec2 size{1.0f, 1.0f};
};

class PolygonCollider2D : public Collider2D {
    BB_COMPONENT(PolygonCollider2D)
public:
    std::vector<glm::vec2> points;  // convex, local units
};

}  // namespace engine
