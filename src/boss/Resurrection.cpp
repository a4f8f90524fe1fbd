#include "boss/Resurrection.h"

#include "engine/core/describe.h"

void Resurrection::describe(engine::TypeBuilder<Resurrection>& t) {
    t.section("THUNDER");
    t.field("animator", &Resurrection::animator);
    t.field("thunder", &Resurrection::thunder);
    t.field("target", &Resurrection::target);
    t.operation("StartThunder", &Resurrection::StartThunder);
}

void Resurrection::StartThunder() {
    if (thunder && target) {
        glm::vec3 p = thunder->position();
        p.x = target->position().x;
        thunder->setPosition(p);
    } else {
        sceneError("thunder", "fields 'thunder' and 'target' must both be set");
    }
    if (animator)
        animator->crossFade("Thunderlight", 0.0f, 1);
    else
        sceneError("animator", "field 'animator' is not set");
}
