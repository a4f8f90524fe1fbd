/*
 * Plays one pooled attack as a routine spread over several frames, and hides whole pools at once.
 */
#include "boss/AttackPlay.h"

#include <algorithm>

#include "common/RandomDraw.h"
#include "engine/core/world.h"
#include "fighter/PlayerFighter.h"

engine::Routine PopAttack(engine::Ref<engine::SceneObject> attack, glm::vec3 origin,
                          engine::Ref<PlayerFighter> character, float dam, float fullScale,
                          float growTime, AttackHit hit) {
    // With 0 or less the growth loop is skipped, so nothing is divided by zero and the attack
    // starts at full size.
    const float kGrowth = std::max(growTime, 0.0f);
    if (!attack) co_return;
    engine::World& world = *attack->world();
    const float dx = static_cast<float>(DrawInclusive(world.random(), 10, 50));
    const float dy = static_cast<float>(DrawInclusive(world.random(), -20, 20));
    attack->setPosition(origin + glm::vec3(dx, dy, 0.0f));
    float clock = 0;
    while (clock < kGrowth) {
        // The object may be destroyed between frames, so the reference is tested again after each
        // wait. At growTime 0.1, a clock of 0.05 gives half of fullScale.
        if (!attack) co_return;
        attack->setLocalScale(glm::vec3(fullScale * std::clamp(clock / kGrowth, 0.0f, 1.0f)));
        clock += world.time().deltaTime();
        co_await engine::NextFrame();
    }
    if (!attack) co_return;
    attack->setLocalScale(glm::vec3(fullScale));
    if (PlayerFighter* c = character.get()) hit ? hit(*c, dam) : c->Damage(dam);
    co_await engine::Seconds(0.1);
    if (attack) attack->setActive(false);
}

void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& pool) {
    for (const auto& o : pool)
        if (o) o->setActive(false);
}
