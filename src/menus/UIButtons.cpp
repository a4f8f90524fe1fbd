/*
 * Switches a group of button images between a clear and a black tint, with each image's first
 * child activated or deactivated to match. Creation takes the shown opacity from the first image
 * and builds both tints; the two operations then run one shared loop over the group with their own
 * tint. An unset entry or a missing child is reported and the loop carries on.
 */
#include "menus/UIButtons.h"

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"

void UIButtons::describe(engine::TypeBuilder<UIButtons>& t) {
    t.field("ui_buttons", &UIButtons::ui_buttons);
    t.runtime("_alpha", &UIButtons::_alpha);
    t.runtime("_color_hide", &UIButtons::_color_hide);
    t.runtime("_color_show", &UIButtons::_color_show);
    t.operation("HideButtons", &UIButtons::HideButtons);
    t.operation("ShowButtons", &UIButtons::ShowButtons);
}

void UIButtons::onCreate() {
    if (ui_buttons.empty()) return;  // both operations then do nothing
    if (const engine::UIImage* first = ui_buttons[0].get())
        _alpha = first->color.a;
    else
        sceneError("ui_buttons",
                   "the first entry of 'ui_buttons' is not set: shown buttons "
                   "are opaque");
    _color_hide = engine::Color::clear();
    _color_show = {0, 0, 0, _alpha};
}

void UIButtons::HideButtons() {
    Apply(_color_hide, false);
}

void UIButtons::ShowButtons() {
    Apply(_color_show, true);
}

void UIButtons::SetShownAlpha(float alpha) {
    _alpha = alpha;
    _color_show.a = alpha;
    // Hidden buttons carry the clear tint with alpha 0, so this test leaves them alone; they get
    // the new opacity at the next ShowButtons.
    for (const auto& button : ui_buttons)
        if (engine::UIImage* image = button.get(); image && image->color.a > 0)
            image->color = _color_show;
}

void UIButtons::Apply(const engine::Color& tint, bool shown) {
    for (const auto& button : ui_buttons) {
        engine::UIImage* image = button.get();
        if (!image) {
            sceneError("ui_buttons", "an entry of 'ui_buttons' is not set: it is skipped");
            continue;
        }
        image->color = tint;
        if (engine::SceneObject* label = image->object().child(0))
            label->setActive(shown);
        else
            sceneError("ui_buttons.child",
                       image->object().path() + " has no child: only its tint changes");
    }
}
