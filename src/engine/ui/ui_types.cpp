/*
 * Adds the UI component types to the type registry in one call. A new UI component needs its own
 * line here to be registered with the others.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/describe.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>();
    registry.add<UIRect>();
    registry.add<UIImage>();
    registry.add<UIText>();
    registry.add<UIButton>();
    registry.add<PointerReceiver>();
    registry.add<VirtualButton>();
    registry.add<FocusGroup>();
}

}  // namespace engine
