#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics2d.h"

// Where and how a fist or a power sweeps for the boss.
struct CircleSweep {
    const engine::SceneObject* target = nullptr;  // the sweep starts at its x, y plus offset
    glm::vec3 offset{0.0f};
    float radius = 0;
    glm::vec2 direction{1.0f, 0.0f};
    float maxDistance = 0;
    const std::vector<std::string>* layers = nullptr;  // collision layer names
};

// Sweeps for `owner`. A missing target or an unknown layer name is reported
// once as a scene error of `owner`; the sweep then touches nothing (or skips
// that layer).
engine::Physics2D::Hit Sweep(const engine::Component& owner, const CircleSweep& sweep);
