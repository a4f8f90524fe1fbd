#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

namespace engine {
class UIText;
}
class ControlsPage;

// One line of the Controls page: a control's name, its key and its pad
// button; choosing either asks the page to wait for a new one.
class ControlRowView : public engine::Component {
    BB_COMPONENT(ControlRowView)
public:
    std::string action;  // the control's name (InputActions)
    engine::Ref<engine::UIText> label;
    engine::Ref<engine::UIText> key;
    engine::Ref<engine::UIText> pad;
    engine::Ref<ControlsPage> page;

    void BindKey();
    void BindPad();
    void Refresh();
};
