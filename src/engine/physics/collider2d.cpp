/*
 * Turns each 2D collider's local geometry into the world-space shape that queries test, worked out
 * afresh from the object's transform at every call. Each worldShape gathers its local points, has
 * placePoints move them into the world, then sets the radius itself. The describe functions name
 * the editable fields of each type.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/describe.h"

#include <cmath>
#include <string>

namespace engine {

// The caller keeps count within kMaxPoints, the fixed size of out.points. The offset is added
// before the matrix, so it scales and turns too: offset (1, 0) plus point (0.5, 0), on an
// unrotated root object at x = 10 with scale 2, lands at x = 13.
void Collider2D::placePoints(const glm::vec2* local, int count, WorldShape& out) const {
    const glm::mat4 m = object().localToWorld();
    for (int i = 0; i < count; ++i) {
        glm::vec4 w = m * glm::vec4(offset + local[i], 0.0f, 1.0f);
        out.points[i] = glm::vec2(w.x, w.y);
    }
    out.count = count;
}

bool CircleCollider2D::worldShape(WorldShape& out) const {
    const glm::vec2 centre{0.0f};
    placePoints(&centre, 1, out);
    glm::vec3 s = object().lossyScale();
    // A circle stays a circle under uneven scale, and mirroring does not matter: radius 0.5 at
    // scale (2, -3) gives 1.5.
    out.radius = std::abs(radius) * std::max(std::abs(s.x), std::abs(s.y));
    return true;
}

bool BoxCollider2D::worldShape(WorldShape& out) const {
    const glm::vec2 h = 0.5f * size;
    const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    placePoints(corners, 4, out);
    out.radius = 0.0f;
    return true;
}

bool PolygonCollider2D::worldShape(WorldShape& out) const {
    if (points.empty()) {
        sceneError("points", "a polygon collider needs at least one point");
        return false;
    }
    if (points.size() > static_cast<std::size_t>(kMaxPoints)) {
        // Appended piece by piece: chained + trips GCC 12's -Warray-bounds in release.
        std::string message = "a polygon collider takes at most ";
        message += std::to_string(kMaxPoints);
        message += " points, got ";
        message += std::to_string(points.size());
        sceneError("points", message);
        return false;
    }
    placePoints(points.data(), static_cast<int>(points.size()), out);
    out.radius = 0.0f;
    return true;
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    // The inherited offset has type glm::vec2 Collider2D::*; the cast makes it a member pointer of
    // this class.
    t.field("offset", static_cast<glm::vec2 CircleCollider2D::*>(&CircleCollider2D::offset))
        .unit("units");
    t.field("radius", &CircleCollider2D::radius).unit("units");
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("offset", static_cast<glm::vec2 BoxCollider2D::*>(&BoxCollider2D::offset))
        .unit("units");
    t.field("size", &BoxCollider2D::size).unit("units");
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    t.field("offset", static_cast<glm::vec2 PolygonCollider2D::*>(&PolygonCollider2D::offset))
        .unit("units");
    t.field("points", &PolygonCollider2D::points).unit("units");
}

}  // namespace engine
