/*
 * Records tokens through PushToken(): with a size of 3, adding D to A, B, C leaves B, C, D and the
 * string BCD. Clean() empties list and string together so they stay equal.
 */
#include "fighter/SimpleComboSystem.h"

#include "engine/core/describe.h"
#include "fighter/TokenList.h"

void SimpleComboSystem::describe(engine::TypeBuilder<SimpleComboSystem>& t) {
    t.runtime("currentCombo", &SimpleComboSystem::currentCombo);
    t.field("maxcombosize", &SimpleComboSystem::maxcombosize);
    t.runtime("comboList", &SimpleComboSystem::comboList);
    t.operation("AddCombo", &SimpleComboSystem::AddCombo);
    t.operation("Clean", &SimpleComboSystem::Clean);
}

void SimpleComboSystem::AddCombo(std::string name) {
    PushToken(comboList, currentCombo, maxcombosize, std::move(name));
}

void SimpleComboSystem::Clean() {
    currentCombo.clear();
    comboList.clear();
}
