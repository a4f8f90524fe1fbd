#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "shooter/ShotTracer.h"
#include "support/fight_world.h"

namespace {

// The left shot's look in the shooting world: its fist sweeps 300 units to
// the right from (-100, 0); the tracer stands at the gun below it.
class ShotTracerTest : public ::testing::Test, public FightWorld {
public:
    ShotTracer* look = nullptr;
    engine::SceneObject* tracer = nullptr;
    engine::SceneObject* impact = nullptr;
    static constexpr glm::vec2 kGun{-100.0f, -60.0f};

    ShotTracerTest() : FightWorld(ShooterActs()) {
        left->object().setPosition({-100, 0, 0});
        left->maxDistance = 300;
        tracer = &world.createObject("Tracer");
        tracer->setPosition({kGun, 0});
        impact = &world.createObject("Impact");
        look = &left->object().addComponent<ShotTracer>();
        look->shot = left;
        look->tracer = tracer;
        look->impact = impact;
        look->tracerLength = 100;
    }
};

TEST_F(ShotTracerTest, TheTracerRunsFromTheGunToWhereTheShotLandsAndFollowsTheBoss) {
    struct Case {
        const char* what;
        glm::vec3 zone;  // the boss's zone, a circle of radius 5
        glm::vec2 land;  // where the shot lands: the zone's middle on its line
    };
    const Case cases[] = {
        {"boss in the middle", {0, 0, 0}, {0, 0}},
        {"boss moved right and up", {150, 4, 0}, {150, 0}},
        // Nothing in reach: the shot flies to the sweep's end.
        {"boss out of reach", kFar, {200, 0}},
    };
    // One frame each, as the boss moves during the tracer's life; the sweep
    // (radius 1, along y = 0) still touches a zone 4 units higher.
    for (const Case& c : cases) {
        bossZone->setPosition(c.zone);
        Step();
        const glm::vec2 span = c.land - kGun;
        const glm::vec3 head = tracer->rotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(impact->position().x, c.land.x, 1e-3) << c.what;
        EXPECT_NEAR(impact->position().y, c.land.y, 1e-3) << c.what;
        EXPECT_NEAR(std::atan2(head.y, head.x), std::atan2(span.y, span.x), 1e-4) << c.what;
        EXPECT_NEAR(tracer->localScale().x * look->tracerLength, glm::length(span), 1e-2) << c.what;
    }
    EXPECT_EQ(bossHealth->health, 100.0f) << "the look deals no damage: the disarmed fist is idle";
}

}  // namespace
