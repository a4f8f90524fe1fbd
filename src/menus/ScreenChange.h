#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "menus/SceneType.h"

// Lets a button reach a screen by its scene type ("warning" from the
// credits): the scene's own copy of the loading manager is gone by then, so
// buttons call this, which asks the live one.
class ScreenChange : public engine::Component {
    BB_COMPONENT(ScreenChange)
public:
    void LoadingScene(SceneType type);
};
