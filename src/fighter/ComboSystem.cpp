/*
 * Collects the player's combo tokens into a joined string and, in the Animated state, also matches
 * them one by one against a row of on-screen buttons. Tokens enter through AddCombo; GetPosCombo
 * then lights the marker at positioncombo and steps on, or clears the whole row on a mismatch. The
 * markers are gathered on start from the row's children, so the position, the marker list and the
 * row share one order.
 */
#include "fighter/ComboSystem.h"

#include "engine/core/describe.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "fighter/TokenList.h"

ComboSystem* ComboSystem::Instance(const engine::World& world) {
    return world.service<ComboSystem>();
}

namespace {
constexpr double kPopSeconds = 0.3;
}

void ComboSystem::describe(engine::TypeBuilder<ComboSystem>& t) {
    t.runtime("comboState", &ComboSystem::comboState);
    t.runtime("currentCombo", &ComboSystem::currentCombo);
    t.field("maxcombosize", &ComboSystem::maxcombosize);
    t.runtime("comboList", &ComboSystem::comboList);
    t.runtime("positioncombo", &ComboSystem::positioncombo);
    t.required("ui_buttons_fatality", &ComboSystem::ui_buttons_fatality,
               "the fatality row shows nothing");
    t.runtime("ui_combo", &ComboSystem::ui_combo);
    t.operation("AddCombo", &ComboSystem::AddCombo);
    t.operation("CleanCombo", &ComboSystem::CleanCombo);
    t.operation("GetPosCombo", &ComboSystem::GetPosCombo);
    t.operation("CleanButtonUI", &ComboSystem::CleanButtonUI);
}

void ComboSystem::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::ComponentOnly);
}

void ComboSystem::onStart() {
    ui_combo.clear();
    engine::SceneObject* row = ui_buttons_fatality.get();
    if (!row) return;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        engine::SceneObject* button = row->child(i);
        engine::SceneObject* press = button->findChild("press");
        if (!press)
            sceneError("press:" + std::to_string(i),
                       "fatality button '" + button->path() + "' has no child named 'press'");
        // A missing marker is stored as null so that indices stay equal to the row's; GetPosCombo
        // then treats that position as a mismatch.
        ui_combo.emplace_back(press);
    }
}

void ComboSystem::AddCombo(std::string name) {
    PushToken(comboList, currentCombo, maxcombosize, name);
    if (comboState == ComboState::Animated) GetPosCombo(std::move(name));
}

void ComboSystem::CleanCombo() {
    currentCombo.clear();
    comboList.clear();
}

bool ComboSystem::GetPosCombo(std::string c) {
    // A token after the whole row has been matched is a mismatch.
    engine::SceneObject* marker =
        positioncombo >= 0 && positioncombo < static_cast<int>(ui_combo.size())
            ? ui_combo[positioncombo].get()
            : nullptr;
    engine::SceneObject* button = marker ? marker->parent() : nullptr;
    // With a row of HL, LR and position 1, a second HL clears the row back to 0 and is not tried
    // again as the first token.
    if (!button || button->name() != c) {
        CleanButtonUI();
        return false;
    }
    marker->setActive(true);
    // Takes the position before it is stepped on, so the pop scales the marker just lit.
    startRoutine(AnimScale(positioncombo));
    ++positioncombo;
    return true;
}

void ComboSystem::CleanButtonUI() {
    // Running pops end first, so none goes on scaling a marker that is hidden here.
    stopAllRoutines();
    positioncombo = 0;
    for (const auto& marker : ui_combo)
        if (marker) marker->setActive(false);
}

engine::Routine ComboSystem::AnimScale(int pos) {
    engine::Ref<engine::SceneObject> marker = ui_combo[pos];
    // Frame times add up to the window the way the engine's own waits do.
    for (double elapsed = 0; elapsed + engine::Time::kTimeEpsilon < kPopSeconds;) {
        // The scale falls from 2 to 1 across the window: 0.15 of 0.3 seconds gives 2 - 0.5 = 1.5.
        float s = std::clamp(static_cast<float>(2.0 - elapsed / kPopSeconds), 1.0f, 2.0f);
        if (marker) marker->setLocalScale(glm::vec3(s));
        elapsed += time().deltaTimeD();
        co_await engine::NextFrame();
    }
    if (marker) marker->setLocalScale(glm::vec3(1.0f));
}
