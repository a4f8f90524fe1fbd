#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"

// Shows or hides a group of on-screen buttons in one stroke: tints every
// image and shows or hides its first child (the label or icon). Scene events
// call it.
class UIButtons : public engine::Component {
    BB_COMPONENT(UIButtons)
public:
    std::vector<engine::Ref<engine::UIImage>> ui_buttons;
    // The first image's opacity as set in the scene, taken on creation.
    float _alpha = 1.0f;
    engine::Color _color_hide = engine::Color::clear();
    engine::Color _color_show = engine::Color::black();

    void HideButtons();
    void ShowButtons();
    // The opacity to show them with from now on (the player's touch layout);
    // buttons showing take it at once.
    void SetShownAlpha(float alpha);

protected:
    void onCreate() override;

private:
    void Apply(const engine::Color& tint, bool shown);
};
