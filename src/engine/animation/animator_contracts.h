#pragma once

#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace engine {

class World;

// What one controller lacks of one contract, as messages (empty: all there).
// Fits content checking's ContractChecker.
std::vector<std::string> checkAnimatorContract(Component& controller,
                                               const AnimatorContract& contract);

// Every missing state and parameter of every animator contract of the
// component's type, each message naming the component and its field
// ("Boss#BossBehaviour.animator: controller 'controllers/boss.json' has no
// state 'Arms.Block'"). An unset field counts as missing.
std::vector<std::string> checkAnimatorContracts(const Component& component);

// The same for every component of the world (active scene, then the
// persistent one), inactive objects included.
std::vector<std::string> checkAnimatorContracts(const World& world);

}  // namespace engine
