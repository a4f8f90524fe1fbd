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
// Listeners are held weakly: one whose component is gone is skipped, and its
// entry is dropped when it forgets the event or at the next listen, so
// listeners made and removed again and again (a panel's rows) leave nothing
// behind. A listener may raise
// other events or add listeners while it runs; those added during a raise
// hear the next one.
template <class... Args>
class FightEvent {
public:
    template <class Listener>
    void listen(Listener& listener, void (Listener::*call)(Args...)) {
        dropGone();
        listeners_.push_back(
            {engine::Ref<engine::Component>(&listener), [call](engine::Component& c, Args... args) {
                 (static_cast<Listener&>(c).*call)(args...);
             }});
    }

    // Drops `listener`'s entries (a listener going away before its event).
    void forget(const engine::Component& listener) {
        for (Entry& e : listeners_)
            if (e.listener.get() == &listener) e.listener = {};
        dropGone();
    }

    void raise(Args... args) const {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: a listener added meanwhile may move the list (the call
            // holds only a member pointer, so copying it takes no heap).
            const Entry e = listeners_[i];
            if (engine::Component* c = e.listener.get()) e.call(*c, args...);
        }
        --raising_;
    }

    bool empty() const { return listeners_.empty(); }
    // Entries held, those of listeners gone since the last listen included.
    std::size_t entries() const { return listeners_.size(); }

private:
    struct Entry {
        engine::Ref<engine::Component> listener;
        std::function<void(engine::Component&, Args...)> call;
    };
    // Not while raising: the raise walks the list by position.
    void dropGone() {
        if (raising_ == 0)
            std::erase_if(listeners_, [](const Entry& e) { return e.listener.get() == nullptr; });
    }

    std::vector<Entry> listeners_;
    mutable int raising_ = 0;  // raises under way (a listener may raise again)
};
