#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

class PlayerFighter;

// What the boss's punch and impact pools share: an attack that pops up
// beside its spawn point, grows to full size over `growTime` seconds, hurts
// the fighter, stays 0.1 s and hides (which frees it). It never travels and
// never tests whether it reaches the fighter. `hit` lands the blow in its
// own way; empty: PlayerFighter::Damage.
using AttackHit = std::function<void(PlayerFighter& character, float dam)>;
engine::Routine PopAttack(engine::Ref<engine::SceneObject> attack, glm::vec3 origin,
                          engine::Ref<PlayerFighter> character, float dam, float fullScale,
                          float growTime = 0.1f, AttackHit hit = {});

// Hides every pooled object (each is free again).
void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& pool);
