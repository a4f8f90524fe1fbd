#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"

// A power tracker: the last `maxcombosize` tokens, oldest first, and their
// concatenation, which the fighter compares with its power combos.
class SimpleComboSystem : public engine::Component {
    BB_COMPONENT(SimpleComboSystem)
public:
    std::string currentCombo;  // always comboList joined without separators
    int maxcombosize = 3;
    std::vector<std::string> comboList;

    void AddCombo(std::string name);
    void Clean();
};
