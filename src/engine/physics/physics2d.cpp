/*
 * Answers circle sweeps against the world's colliders with Box2D's distance and shape cast
 * functions alone; no Box2D world or body is involved. circleCast filters the cached collider list
 * by layer and active state, asks each remaining collider for its world shape and hands that to
 * sweep, keeping the nearest touch. sweep tests the start, then the path, then the end. The layer
 * functions turn project names into indices and mask bits.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <array>

#include <box2d/b2_distance.h>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

namespace engine {
namespace {

b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}

// Box2D's GJK distance between the collider and the circle, radii included
// (0 when they overlap).
float shapeDistance(const b2DistanceProxy& shape, const b2DistanceProxy& circle, b2Vec2 at,
                    b2Vec2* pointOnShape) {
    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB = circle;
    // The collider's points are already in world space, so only the circle, kept around its own
    // origin, needs a transform.
    in.transformA.SetIdentity();
    in.transformB.Set(at, 0.0f);
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a zero count makes it start from nothing.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (pointOnShape) *pointOnShape = out.pointA;
    return out.distance;
}

// distance and point mean something only when touched is true: a miss can leave the nearest point
// of a distance test in point.
struct SweepResult {
    bool touched = false;
    float distance = 0.0f;
    b2Vec2 point{0.0f, 0.0f};
};

// One collider against the swept circle.
SweepResult sweep(const Collider2D::WorldShape& shape, b2Vec2 origin, float radius, b2Vec2 dir,
                  float distance) {
    // The proxy keeps a pointer to these points, not a copy, so the array has to outlive the calls
    // below; the same goes for centre.
    std::array<b2Vec2, Collider2D::kMaxPoints> points;
    for (int i = 0; i < shape.count; ++i) points[i] = toB2(shape.points[i]);
    b2DistanceProxy proxyA;
    proxyA.Set(points.data(), shape.count, shape.radius);
    const b2Vec2 centre{0.0f, 0.0f};
    b2DistanceProxy proxyB;
    proxyB.Set(&centre, 1, radius);

    SweepResult r;
    // Contact at the start is settled first and leaves distance at 0.
    if (shapeDistance(proxyA, proxyB, origin, &r.point) <= Physics2D::kTouchTolerance) {
        r.touched = true;
        return r;
    }
    if (distance <= 0.0f) return r;
    const b2Vec2 translation = distance * dir;
    // The shape cast goes b2_polygonRadius past the radii's sum whenever the
    // collider has a radius of its own (circles); growing the swept circle
    // by that much puts the contact back on the surfaces.
    const float lost = shape.radius + b2_polygonRadius - std::max(shape.radius, b2_polygonRadius);
    b2DistanceProxy castProxy;
    // lost is 0 for a box or polygon (radius 0), and b2_polygonRadius for a circle whose radius is
    // at least that large.
    castProxy.Set(&centre, 1, radius + lost);
    b2ShapeCastInput in;
    in.proxyA = proxyA;
    in.proxyB = castProxy;
    in.transformA.SetIdentity();
    in.transformB.Set(origin, 0.0f);
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in) && out.lambda <= 1.0f) {
        r.touched = true;
        // lambda is the fraction of the translation covered: 0.25 of a sweep of 8 is a distance of
        // 2.
        r.distance = out.lambda * distance;
        r.point = out.point;
        return r;
    }
    // The shape cast's last step can land just past the end of the sweep
    // and miss a touch that happens exactly there.
    if (shapeDistance(proxyA, proxyB, origin + translation, &r.point) <=
        Physics2D::kTouchTolerance) {
        r.touched = true;
        r.distance = distance;
    }
    return r;
}

}  // namespace

// The index in layerNames_ is the layer number; if a name appears twice, the lower layer wins.
int Physics2D::layer(std::string_view name) const {
    for (std::size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Physics2D::layerName(int layer) const {
    static const std::string none;
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // The static empty string gives the returned reference something lasting to refer to.
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerNames_.size()) return none;
    return layerNames_[static_cast<std::size_t>(layer)];
}

namespace {
// Shared by both mask overloads. Layers 1 and 3 give 2 | 8 = 10. Unknown names (-1) and layers
// from 32 up are skipped, since shifting a 32-bit mask by such amounts is undefined.
template <class Names>
LayerMask maskOf(const Physics2D& physics, const Names& names) {
    LayerMask m = 0;
    for (const auto& n : names) {
        int l = physics.layer(n);
        if (l >= 0 && l < 32) m |= LayerMask(1) << l;
    }
    return m;
}
}  // namespace

LayerMask Physics2D::mask(std::initializer_list<std::string_view> names) const {
    return maskOf(*this, names);
}

LayerMask Physics2D::mask(std::span<const std::string> names) const {
    return maskOf(*this, names);
}

Physics2D::Hit Physics2D::circleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                                     float distance, LayerMask mask) const {
    Hit best;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN also ends up as a sweep of length 0, which still
    // reports colliders overlapping the circle at the origin.
    if (!(len > 0.0f) || !(distance > 0.0f)) distance = 0.0f;
    const b2Vec2 dir = len > 0.0f ? toB2(direction / len) : b2Vec2(0.0f, 0.0f);
    radius = std::max(radius, 0.0f);
    float bestDistance = distance;
    // Reused for each collider to avoid a fresh array per test, so every worldShape that returns
    // true must set both count and radius.
    Collider2D::WorldShape shape;
    const auto& colliders = world_.components<Collider2D>();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider2D* collider = colliders[i];
        const SceneObject& object = collider->object();
        const int layer = object.layer();
        // The range test guards the shift, and these cheap filters run before the transform work
        // in worldShape.
        if (layer < 0 || layer >= 32 || !(mask & (LayerMask(1) << layer))) continue;
        if (!collider->isActiveAndEnabled()) continue;
        if (!collider->worldShape(shape)) continue;
        SweepResult r = sweep(shape, toB2(origin), radius, dir, distance);
        // Strictly nearer: the first in scene order keeps a tie.
        if (r.touched && (!best || r.distance < bestDistance)) {
            // The test on best lets in a first touch at exactly the full distance, which is not
            // below bestDistance. In a sweep of 10, a touch at 10 is kept until one at 4 replaces
            // it; a second at 4 does not.
            best.collider = collider;
            best.distance = r.distance;
            best.point = {r.point.x, r.point.y};
            bestDistance = r.distance;
        }
    }
    return best;
}

void Physics2D::Hit::describe(RecordBuilder<Hit>& r) {
    r.field("collider", &Hit::collider);
    r.field("distance", &Hit::distance).unit("units");
    r.field("point", &Hit::point);
}

}  // namespace engine
