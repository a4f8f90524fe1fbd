/*
 * Ties one row of the controls list to an input action, looked up by name at each use. Refresh
 * writes the action's label and its present key and pad button into the row's texts, while BindKey
 * and BindPad pass the action to the page, which does the waiting and the binding. The page sets
 * the action and page fields before it first calls Refresh.
 */
#include "settings/ControlRowView.h"

#include "engine/core/describe.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "settings/ControlsPage.h"

void ControlRowView::describe(engine::TypeBuilder<ControlRowView>& t) {
    t.field("action", &ControlRowView::action);
    t.field("label", &ControlRowView::label);
    t.field("key", &ControlRowView::key);
    t.field("pad", &ControlRowView::pad);
    t.field("page", &ControlRowView::page);
    t.operation("BindKey", &ControlRowView::BindKey);
    t.operation("BindPad", &ControlRowView::BindPad);
}

namespace {

// "RETURN +1" where "RETURN / KEYPAD ENTER" would not fit its button.
std::string shown(std::string_view s) {
    std::string out = ControlsPage::Upper(s);
    constexpr std::size_t kFits = 10;
    // Both conditions must hold: "A / B" has 5 characters and stays whole, and a long name without
    // a separator is not cut.
    if (auto cut = out.find(" / "); cut != std::string::npos && out.size() > kFits)
        out = out.substr(0, cut) + " +1";
    return out;
}

}  // namespace

void ControlRowView::BindKey() {
    const engine::InputAction* a = engine::InputActions::find(action);
    // An unknown action name or a missing page makes the press do nothing.
    if (ControlsPage* p = page.get(); p && a) p->StartBind(*a, engine::InputDevice::Keyboard);
}

void ControlRowView::BindPad() {
    const engine::InputAction* a = engine::InputActions::find(action);
    if (ControlsPage* p = page.get(); p && a) p->StartBind(*a, engine::InputDevice::Pad);
}

void ControlRowView::Refresh() {
    const engine::InputAction* a = engine::InputActions::find(action);
    if (!a) return;
    const auto& b = world().input().bindings();
    const auto& words = world().system<engine::Translation>();
    if (engine::UIText* t = label.get()) t->setText(shown(a->label));
    if (engine::UIText* t = key.get())
        t->setText(shown(words.keys(b.describe(*a, engine::InputDevice::Keyboard))));
    if (engine::UIText* t = pad.get())
        t->setText(shown(words.keys(b.describe(*a, engine::InputDevice::Pad))));
}
