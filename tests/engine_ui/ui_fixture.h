/*
 * Builds canvases, plain elements, counting buttons and virtual buttons for UI tests. Both button
 * builders place their box through makeElement(), which needs an existing parent, such as the
 * object from makeCanvas(). The world owns what is created, so the returned references and
 * pointers last no longer than it does.
 */
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/ui/ui_rect.h"

namespace uitest {

inline constexpr double kFrame = 1.0 / 60;

// A canvas object at the root of the active scene.
inline engine::SceneObject& makeCanvas(engine::World& world, const std::string& name,
                                       int sortOrder = 0) {
    auto& o = world.createObject(name);
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

// A UI element whose pivot-centred box is `size` around `centre` when the
// parent is the whole canvas.
inline engine::SceneObject& makeElement(engine::World& world, engine::SceneObject& parent,
                                        const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto& o = world.createObject(name, &parent);
    auto& rect = o.addComponent<engine::UIRect>();
    // Equal anchors at the parent's origin corner keep the box from stretching and make the
    // position count from that corner, so centre can be given in canvas coordinates.
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.anchoredPosition = centre;
    rect.size = size;
    return o;
}

// A button that counts its clicks.
struct CountedButton {
    engine::UIButton* button = nullptr;
    int clicks = 0;
};

inline void makeButton(engine::World& world, engine::SceneObject& parent, const std::string& name,
                       glm::vec2 centre, glm::vec2 size, CountedButton& out) {
    auto& o = makeElement(world, parent, name, centre, size);
    out.button = &o.addComponent<engine::UIButton>();
    // The listener holds a reference to out, so the caller's CountedButton must stay at the same
    // address for as long as the button can be clicked.
    out.button->onClick.listen([&out] { ++out.clicks; });
}

inline engine::VirtualButton& makeVirtualButton(engine::World& world, engine::SceneObject& parent,
                                                const std::string& buttonName, glm::vec2 centre,
                                                glm::vec2 size = {100, 100}) {
    auto& o = makeElement(world, parent, buttonName, centre, size);
    auto& vb = o.addComponent<engine::VirtualButton>();
    vb.buttonName = buttonName;
    return vb;
}

}  // namespace uitest
