#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// What happened, told to whoever listens: a lower layer raises it (the
// fighter's death, a settings change, a button's click) and never names its
// listeners, so it never calls up.
//
//     Signal<int> hitLanded;                              // in BossBehaviour
//     boss->hitLanded.listen(*this, &GameManager::AddHit);  // in GameManager
//     hitLanded.raise(points);                            // the boss, on a hit
//
// A component listener is held weakly: once its component is gone it is
// skipped, and its entry is dropped when it forgets the signal or at the
// next listen, so listeners made and removed again and again (a panel's
// rows) leave nothing behind. A plain function listener is held for the
// signal's life: for code that outlives it (a test's counter). A listener may
// raise other signals or add listeners while it runs; those added during a
// raise hear the next one.
template <class... Args>
class Signal {
public:
    template <class Listener>
    void listen(Listener& listener, void (Listener::*call)(Args...)) {
        dropGone();
        listeners_.push_back({Ref<Component>(&listener), true, [call](Component* c, Args... args) {
                                  (static_cast<Listener&>(*c).*call)(args...);
                              }});
    }
    template <class F>
    requires std::is_invocable_v<F&, Args...>
    void listen(F fn) {
        dropGone();
        listeners_.push_back(
            {Ref<Component>(), false,
             [fn = std::move(fn)](Component*, Args... args) mutable { fn(args...); }});
    }

    // Drops `listener`'s entries (a listener going away before its signal).
    void forget(const Component& listener) {
        for (Entry& e : listeners_)
            if (e.weak && e.listener.get() == &listener) e.listener = {};
        dropGone();
    }

    void raise(Args... args) const {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: a listener added meanwhile may move the list (a
            // component's call holds only a member pointer, so copying it
            // takes no heap).
            const Entry e = listeners_[i];
            if (!e.weak)
                e.call(nullptr, args...);
            else if (Component* c = e.listener.get())
                e.call(c, args...);
        }
        --raising_;
    }

    bool empty() const { return listeners_.empty(); }
    // Entries held, those of listeners gone since the last listen included.
    std::size_t entries() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }

private:
    struct Entry {
        Ref<Component> listener;  // a component's; empty for a plain function
        bool weak;                // a component's: skipped once it is gone
        std::function<void(Component*, Args...)> call;
    };
    // Not while raising: the raise walks the list by position.
    void dropGone() {
        if (raising_ == 0)
            std::erase_if(listeners_,
                          [](const Entry& e) { return e.weak && e.listener.get() == nullptr; });
    }

    std::vector<Entry> listeners_;
    mutable int raising_ = 0;  // raises under way (a listener may raise again)
};

}  // namespace engine
