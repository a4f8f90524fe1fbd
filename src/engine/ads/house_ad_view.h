#pragma once

#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

namespace engine {

class UIButton;
class UIImage;
class UIText;

// The parts of a house ad's template the service fills in, and the two
// things a player can do with it (the template's buttons call them).
class HouseAdView : public Component {
    BB_COMPONENT(HouseAdView)
public:
    Ref<UIText> title;
    Ref<UIText> line;
    Ref<UIImage> picture;
    Ref<UIButton> closeButton;  // interstitials only
    Ref<UIText> closeLabel;     // "CLOSE IN 2", then "CLOSE"

    void Close();
    void Open();
};

}  // namespace engine
