/*
 * Moves the thunder level with its target and plays the thunder light; a missing thunder or target
 * does not stop the light.
 */
#include "boss/Resurrection.h"

#include "engine/core/describe.h"

void Resurrection::describe(engine::TypeBuilder<Resurrection>& t) {
    t.section("THUNDER");
    t.required("animator", &Resurrection::animator, "no thunder light");
    t.required("thunder", &Resurrection::thunder, "the thunder stays where it is");
    t.required("target", &Resurrection::target, "the thunder stays where it is");
    t.operation("StartThunder", &Resurrection::StartThunder);
}

void Resurrection::StartThunder() {
    if (thunder && target) {
        glm::vec3 p = thunder->position();
        // Only x is taken from the target: a thunder at (2, 9, 1) with its target at x = 5 goes to
        // (5, 9, 1).
        p.x = target->position().x;
        thunder->setPosition(p);
    }
    if (animator) animator->crossFade("Thunderlight", 0.0f, 1);
}
