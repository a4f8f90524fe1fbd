/*
 * Sweeps circles through small scenes and checks which collider is met first and how far the
 * circle travels before contact. A table of cases drives one parameterised test that builds the
 * scene, steps the world, sweeps once to warm up, then repeats the same sweep with the heap
 * allocation counter read on both sides. Two plain tests cover what the sweeps lean on: turning
 * layer names into numbers and mask bits, and a kept hit that empties once its collider is gone.
 * Layer names must be set before a layer or mask is looked up, because both are resolved against
 * that list.
 */
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

// Counts heap allocations of this test binary, to check that sweeps make none.
#include "support/counting_allocator.h"

namespace {

using engine::Physics2D;

enum class Shape { Circle, Box, Triangle };

// One object to place in the scene. The table fills it by position, so reordering the fields
// silently changes the cases; the defaulted ones come last so that a plain row can stop after
// dims.
struct ColliderSetup {
    std::string name;
    Shape shape;
    glm::vec2 position;
    // For a triangle, dims holds the lengths of the two legs along x and y.
    glm::vec2 dims;  // circle: radius in x; box: size
    std::string layer = "Boss";
    float rotationDegrees = 0;
    glm::vec2 scale{1.0f, 1.0f};
    bool enabled = true;
    // Switches off the parent rather than the object, so the case shows that a collider is also
    // skipped when only its parent is inactive.
    bool parentActive = true;
};

// One row of the table, again filled by position: the scene first, then the sweep, then the
// result.
struct SweepCase {
    std::string name;
    std::vector<ColliderSetup> colliders;
    glm::vec2 origin;
    float radius;
    glm::vec2 direction;
    float distance;
    std::string expectHit;  // empty: no hit
    // Distance travelled by the circle's centre until contact, not the distance to the collider's
    // centre. It is not looked at when expectHit is empty.
    float expectDistance = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SweepCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class CircleCastTable : public testing::TestWithParam<SweepCase> {};

TEST_P(CircleCastTable, FirstColliderTouched) {
    const SweepCase& c = GetParam();
    engine::World world;
    auto& physics = world.system<Physics2D>();
    // A layer's number is its place in this list, so Boss is 1 here. It has to come before the
    // physics.layer() calls in the loop.
    physics.setLayerNames({"Default", "Boss", "Other"});
    for (const auto& setup : c.colliders) {
        // Each collider gets a parent of its own, so deactivating one leaves the others in the
        // scene. The parent keeps its default transform, and the local values below therefore act
        // as world values.
        auto& parent = world.createObject(setup.name + "Parent");
        auto& o = world.createObject(setup.name, &parent);
        o.setLayer(physics.layer(setup.layer));
        o.setLocalPosition({setup.position, 0.0f});
        o.setLocalRotation(engine::eulerDegrees(0, 0, setup.rotationDegrees));
        o.setLocalScale({setup.scale, 1.0f});
        engine::Collider2D* col = nullptr;
        switch (setup.shape) {
            case Shape::Circle: {
                auto& circle = o.addComponent<engine::CircleCollider2D>();
                circle.radius = setup.dims.x;
                col = &circle;
                break;
            }
            case Shape::Box: {
                auto& box = o.addComponent<engine::BoxCollider2D>();
                box.size = setup.dims;
                col = &box;
                break;
            }
            case Shape::Triangle: {
                auto& poly = o.addComponent<engine::PolygonCollider2D>();
                // A right triangle with its square corner on the object's position, unlike the
                // box, which is centred on it.
                poly.points = {{0, 0}, {setup.dims.x, 0}, {0, setup.dims.y}};
                col = &poly;
                break;
            }
        }
        col->setEnabled(setup.enabled);
        parent.setActive(setup.parentActive);
    }
    world.step(1.0 / 60);
    // The first sweep after the scene changes finds the colliders once.
    physics.circleCast(c.origin, c.radius, c.direction, c.distance, physics.mask({"Boss"}));

    // Read after the warm-up sweep, so the work that follows a scene change is not counted. Keep
    // anything that may allocate out of the stretch between here and the second load.
    const long before = testAlloc::allocations.load();
    Physics2D::Hit hit =
        physics.circleCast(c.origin, c.radius, c.direction, c.distance, physics.mask({"Boss"}));
    EXPECT_EQ(testAlloc::allocations.load(), before) << "a sweep runs every frame per armed fist";

    // The message after EXPECT_FALSE is evaluated only on failure, that is when there is a hit, so
    // reading hit.collider there is fine. The return keeps the lines below from using an empty
    // hit.
    if (c.expectHit.empty()) {
        EXPECT_FALSE(hit) << "touched " << hit.collider->object().name() << " at " << hit.distance;
        return;
    }
    // An assert rather than an expect: a miss must end the test before hit.collider is
    // dereferenced.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name(), c.expectHit);
    EXPECT_NEAR(hit.distance, c.expectDistance, 0.005f);
}

// Radius 10 at x = 100. Against a swept radius of 10, contact needs the centres within 20: a sweep
// along y = 0 touches after 80 and misses at 79.98, and one running at y = 20.05 passes by.
const ColliderSetup kBossCircle{"Target", Shape::Circle, {100, 0}, {10, 0}};

// Rotating the 100x10 box by 90 degrees turns it upright, so a sweep 40 above
// its centre only touches it when the rotation is applied.
const ColliderSetup kLyingBox{"Box", Shape::Box, {100, 0}, {100, 10}};

// Expected distances are the near side minus the swept radius. The Near box starts at 100 - 25 =
// 75, less 10 gives 65. The 100x10 box turned upright starts at 95, less 5 gives 90, and so does
// the 10x10 box stretched to 100 high. The triangle's upright leg is at 100, less 5 gives 95.
// Direction {5, 0} with distance 80 still ends at 80, so the direction's length does not stretch
// the sweep. The last argument names the tests, so case names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, CircleCastTable,
    testing::Values(
        SweepCase{"OverlapAtOrigin",
                  {{"Box", Shape::Box, {0, 0}, {100, 100}}},
                  {30, 0},
                  10,
                  {1, 0},
                  50,
                  "Box",
                  0},
        SweepCase{"OverlapWithZeroLength",
                  {{"Box", Shape::Box, {0, 0}, {100, 100}}},
                  {30, 0},
                  10,
                  {0, 0},
                  0,
                  "Box",
                  0},
        // Centres 100 apart, radii 10 + 10: contact exactly after 80.
        SweepCase{"TouchAtEndOfSweep", {kBossCircle}, {0, 0}, 10, {5, 0}, 80, "Target", 80},
        // Box2D alone misses this exact end-of-sweep contact.
        SweepCase{"TouchAtEndOfSweepOnABox",
                  {{"Box", Shape::Box, {25, 0}, {50, 50}}},
                  {-11.02f, 3},
                  10,
                  {1, 0},
                  1.02f,
                  "Box",
                  1.02f},
        SweepCase{"MissByAHair", {kBossCircle}, {0, 0}, 10, {1, 0}, 79.98f, ""},
        SweepCase{"MissSideways", {kBossCircle}, {0, 20.05f}, 10, {1, 0}, 500, ""},
        SweepCase{"MaskedOut",
                  {{"Other", Shape::Box, {100, 0}, {50, 50}, "Other"}},
                  {0, 0},
                  10,
                  {1, 0},
                  500,
                  ""},
        // The farther box comes first in scene order, so order alone cannot pick it.
        SweepCase{
            "NearerOfTwoWins",
            {{"Far", Shape::Box, {200, 0}, {50, 50}}, {"Near", Shape::Box, {100, 0}, {50, 50}}},
            {0, 0},
            10,
            {1, 0},
            500,
            "Near",
            65},
        SweepCase{"RotatedBox",
                  {{"Box", Shape::Box, {100, 0}, {100, 10}, "Boss", 90}},
                  {0, 40},
                  5,
                  {1, 0},
                  500,
                  "Box",
                  90},
        SweepCase{"UnrotatedBoxMissed", {kLyingBox}, {0, 40}, 5, {1, 0}, 500, ""},
        // Scale 3 makes the radius 30: from 35 above the centre the contact is
        // at x = 100 - sqrt(40^2 - 35^2).
        SweepCase{"ScaledCircle",
                  {{"Target", Shape::Circle, {100, 0}, {10, 0}, "Boss", 0, {3, 2}}},
                  {0, 35},
                  10,
                  {1, 0},
                  500,
                  "Target",
                  100 - 19.3649f},
        SweepCase{"ScaledBox",
                  {{"Box", Shape::Box, {100, 0}, {10, 10}, "Boss", 0, {1, 10}}},
                  {0, 40},
                  5,
                  {1, 0},
                  500,
                  "Box",
                  90},
        SweepCase{"ConvexPolygon",
                  {{"Tri", Shape::Triangle, {100, 0}, {50, 50}}},
                  {0, 10},
                  5,
                  {1, 0},
                  500,
                  "Tri",
                  95},
        SweepCase{"SweepAway", {kBossCircle}, {0, 0}, 10, {-1, 0}, 500, ""},
        SweepCase{"DisabledColliderSkipped",
                  {{"Box", Shape::Box, {100, 0}, {50, 50}, "Boss", 0, {1, 1}, false}},
                  {0, 0},
                  10,
                  {1, 0},
                  500,
                  ""},
        SweepCase{"InactiveObjectSkipped",
                  {{"Box", Shape::Box, {100, 0}, {50, 50}, "Boss", 0, {1, 1}, true, false}},
                  {0, 0},
                  10,
                  {1, 0},
                  500,
                  ""}),
    [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

TEST(Physics2DLayers, NamesAndMasks) {
    engine::World world;
    auto& physics = world.system<Physics2D>();
    physics.setLayerNames({"Default", "Boss", "UI"});
    EXPECT_EQ(physics.layer("UI"), 2);
    // An unknown name gives -1 and an unused number gives an empty name, so neither lookup fails
    // loudly.
    EXPECT_EQ(physics.layer("Nope"), -1);
    EXPECT_EQ(physics.layerName(1), "Boss");
    EXPECT_EQ(physics.layerName(7), "");
    // One bit per layer number: Boss is 1 and UI is 2, so bits 1 and 2 make 0b110.
    EXPECT_EQ(physics.mask({"Boss", "UI"}), 0b110u);
    const std::vector<std::string> names{"Boss", "Unknown"};
    EXPECT_EQ(physics.mask(names), 0b010u) << "an unknown name must not set a stray bit";
}

TEST(Physics2DHit, EmptiesWhenTheColliderIsDestroyed) {
    engine::World world;
    auto& physics = world.system<Physics2D>();
    physics.setLayerNames({"Default"});
    auto& o = world.createObject("Zone");
    o.addComponent<engine::CircleCollider2D>().radius = 10;
    world.step(1.0 / 60);
    // The swept circle starts inside the zone at the origin, so the hit is certain and the test is
    // about what becomes of it later.
    Physics2D::Hit hit = physics.circleCast({0, 0}, 1, {1, 0}, 1, physics.mask({"Default"}));
    ASSERT_TRUE(hit);
    engine::WriteContext write;
    // The codec writes the collider as the object's name, a # and the component type, so the dump
    // needs no pointer.
    const engine::Json dumped = engine::FieldCodec<Physics2D::Hit>::write(hit, write);
    EXPECT_EQ(dumped["collider"], "Zone#CircleCollider2D")
        << "a fist's last hit shows in the state dump";
    // The hit is looked at only after a further step, so this does not settle whether it empties
    // at the destroy call or during the step.
    world.destroy(o);
    world.step(1.0 / 60);
    EXPECT_FALSE(hit) << "a kept hit must not point at a destroyed collider";
}

}  // namespace
