#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_button.h"

namespace engine {

class World;

// Routes pointer (mouse or finger) events to the UI. Backends and scripted
// input report events in canvas design pixels (y up, origin bottom left) at
// any time; they are routed in the frame's input phase (before the fixed
// steps and updates) in the order reported, so virtual buttons pressed and
// released between two frames still read as went down in the next one.
//
// A pointer going down takes the topmost element under it: the topmost
// raycast target (an enabled image with raycastTarget, button or virtual
// button) by canvas sort order, then later in scene order on top, resolved
// to the nearest button or virtual button on it or its ancestors in its
// canvas. A target with no button there takes the pointer and does nothing,
// so a panel shields what lies under it. Elements under a disabled
// PointerReceiver are not targets. Each pointer id keeps its element until
// it goes up: a virtual button is held from down to up (several pointers
// may hold different buttons at once), a button clicks when the pointer
// goes up over the element it went down on.
class UIPointerRouter : public FrameSystem {
public:
    explicit UIPointerRouter(World& world);

    void pointerDown(int id, glm::vec2 position);
    void pointerMove(int id, glm::vec2 position);
    void pointerUp(int id, glm::vec2 position);
    // Every pointer up without clicking (window focus lost).
    void cancelAll();
    // Clicks the button on the object at `path` (active scene, then the
    // persistent one), routed like the pointer events. False, with an error
    // logged, when no button is there.
    bool clickPath(std::string_view path);

    // The button or virtual button a pointer going down here would take.
    Component* elementAt(glm::vec2 position) const;
    // Pointers down now.
    std::size_t pointersDown() const { return pointers_.size(); }

    void runPhase(FramePhase phase, World& world) override;

private:
    enum class Kind { Down, Up, Cancel, Click };
    struct Event {
        Kind kind;
        int id = 0;
        glm::vec2 position{0.0f};
        Ref<UIButton> button;
    };
    struct Pointer {
        int id;
        Ref<Component> element;
    };

    void route();
    void down(int id, glm::vec2 position);
    void up(int id, glm::vec2 position, bool click);
    bool heldByOther(const Component& element, int id) const;

    World& world_;
    std::vector<Event> queue_;
    std::vector<Pointer> pointers_;
};

}  // namespace engine
