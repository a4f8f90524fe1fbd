/*
 * Adds the settings panel's component types to the engine's registry; a new one needs its include
 * and its own add line here.
 */
#include "settings/SettingsTypes.h"

#include "engine/core/describe.h"
#include "settings/ControlRowView.h"
#include "settings/ControlsPage.h"
#include "settings/SettingsPanel.h"

void registerSettingsTypes(engine::TypeRegistry& registry) {
    registry.add<SettingsPanel>();
    registry.add<SettingsRowView>();
    registry.add<SettingsTab>();
    registry.add<SettingsOpener>();
    registry.add<ControlsPage>();
    registry.add<ControlRowView>();
}
