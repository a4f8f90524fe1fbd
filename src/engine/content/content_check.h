#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace engine {

// What a controller lacks of a contract (messages; empty when it holds
// every state and parameter). The animation module provides the real one.
using ContractChecker =
    std::function<std::vector<std::string>(Component& controller, const AnimatorContract&)>;

// The animation module's check: the controller must be an Animator whose
// controller asset holds the states and parameters.
ContractChecker animatorContractChecker();

// Loads the project, every scene of its build list and every template under
// templates/ (without starting them), and checks each component's animator
// contracts with `checker` (skipped when empty), and that every voice clip
// has its caption (checkVoiceCaptions). Returns every error found.
// Component types must already be registered.
std::vector<std::string> checkContent(const std::filesystem::path& contentRoot,
                                      const ContractChecker& checker);

}  // namespace engine
