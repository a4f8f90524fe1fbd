/*
 * Places and fades a group of touch buttons from the player's settings. The scene's layout is
 * captured once on creation; each later change is computed from that capture, so repeated changes
 * never add up. The component listens to the settings from start until it is destroyed.
 */
#include "menus/TouchLayout.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "menus/UIButtons.h"
#include "settings/GameSettings.h"

void TouchLayout::describe(engine::TypeBuilder<TouchLayout>& t) {
    t.section("TOUCH LAYOUT");
    t.field("buttons", &TouchLayout::buttons);
    t.field("discs", &TouchLayout::discs);
    t.field("shown", &TouchLayout::shown);
    t.operation("ApplySettings", &TouchLayout::ApplySettings);
}

void TouchLayout::onCreate() {
    base_.clear();
    for (const auto& ref : buttons) {
        const engine::UIRect* r = ref.get();
        // An unset reference still gets an entry, which keeps base_ and buttons matched by index.
        base_.push_back(r ? Base{r->anchorMin, r->anchoredPosition, r->size} : Base{});
    }
    if (!discs.empty())
        if (const engine::UIImage* first = discs[0].get()) discAlpha_ = first->color.a;
}

void TouchLayout::onStart() {
    GameSettings::Of(world()).changed.listen(*this, &TouchLayout::OnSettingChanged);
    ApplySettings();
}

void TouchLayout::onDestroy() {
    // Takes back the listener added in onStart, so that no change reaches a destroyed component.
    if (auto* settings = world().findSystem<GameSettings>()) settings->changed.forget(*this);
}

void TouchLayout::OnSettingChanged(const std::string& key, int) {
    if (key.starts_with("touch_")) ApplySettings();
}

void TouchLayout::ApplySettings() {
    const GameSettings& s = GameSettings::Of(world());
    Apply(s.Get("touch_size"), s.Get("touch_opacity"), s.Get("touch_left_handed") != 0);
}

void TouchLayout::Apply(int size, int opacity, bool leftHanded) {
    const float scale = static_cast<float>(size) / 100.0f;
    for (std::size_t i = 0; i < buttons.size() && i < base_.size(); ++i) {
        engine::UIRect* r = buttons[i].get();
        if (!r) continue;
        Base b = base_[i];
        // About the button's own corner of the screen, so the columns keep apart.
        b.position *= scale;
        // Mirroring needs both the anchor and the offset flipped: anchor 0 with offset 200 at size
        // 150 scales to 300, then becomes anchor 1 with offset -300, the same distance from the
        // other edge.
        if (leftHanded) {
            b.anchor.x = 1.0f - b.anchor.x;
            b.position.x = -b.position.x;
        }
        r->anchorMin = r->anchorMax = b.anchor;
        r->anchoredPosition = b.position;
        r->size = b.size * scale;
    }
    // Fainter than the default fades disc and icon alike; stronger darkens
    // the disc up to solid.
    const float k = static_cast<float>(opacity) / kDefaultOpacity;
    // With a scene alpha of 0.3, opacity 15 gives disc 0.15 and icon 0.5; opacity 60 gives disc
    // 0.6 while the icon stays at 1.
    const float disc = std::min(1.0f, discAlpha_ * k);
    const float icon = std::min(1.0f, k);
    if (UIButtons* group = shown.get()) group->SetShownAlpha(disc);
    for (const auto& ref : discs) {
        engine::UIImage* image = ref.get();
        if (!image) continue;
        // With a UIButtons group set, the disc's alpha is left to that group, which may be hiding
        // it; the icon is faded here in both cases.
        if (!shown) image->color.a = disc;
        if (engine::SceneObject* child = image->object().child(0))
            if (auto* iconImage = child->getComponent<engine::UIImage>()) iconImage->color.a = icon;
    }
}
