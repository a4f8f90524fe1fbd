#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

// What a lower layer tells a higher one: the fighter or the boss raises it
// when something happened (a hit landed, a blow was blocked, the boss is
// beaten), and the match, which knows both, listens. The lower layer never
// names its listeners, so it never calls up.
//
//     FightEvent<int> hitLanded;                          // in BossBehaviour
//     boss->hitLanded.listen(*this, &GameManager::AddHit);  // in GameManager
//     hitLanded.raise(points);                            // the boss, on a hit
//
// Listeners are held weakly: one whose component is gone is skipped. A
// listener may raise other events or add listeners while it runs; those
// added during a raise hear the next one.
template <class... Args>
class FightEvent {
public:
    template <class Listener>
    void listen(Listener& listener, void (Listener::*call)(Args...)) {
        listeners_.push_back(
            {engine::Ref<engine::Component>(&listener), [call](engine::Component& c, Args... args) {
                 (static_cast<Listener&>(c).*call)(args...);
             }});
    }

    void raise(Args... args) const {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: a listener added meanwhile may move the list (the call
            // holds only a member pointer, so copying it takes no heap).
            const Entry e = listeners_[i];
            if (engine::Component* c = e.listener.get()) e.call(*c, args...);
        }
    }

    bool empty() const { return listeners_.empty(); }

private:
    struct Entry {
        engine::Ref<engine::Component> listener;
        std::function<void(engine::Component&, Args...)> call;
    };
    std::vector<Entry> listeners_;
};
