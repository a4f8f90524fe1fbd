#pragma once

#include <type_traits>

#include "engine/core/check.h"
#include "engine/core/handle.h"

namespace engine {

// A weak handle to a scene object or a component. It reads as empty once its
// target is destroyed (at the end of the frame that asked) or its scene is
// unloaded. Keep a Ref, never a raw pointer, across frames and waits.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            id_ = static_cast<const Handled*>(target)->handleId();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (ptr_ && Handled::alive(id_)) ? ptr_ : nullptr; }
    // Dereferencing an empty handle is a programmer's error: test it (or use get()) first.
    T* operator->() const {
        T* t = get();
        BB_ASSERT(t != nullptr);
        return t;
    }
    T& operator*() const {
        T* t = get();
        BB_ASSERT(t != nullptr);
        return *t;
    }
    explicit operator bool() const { return get() != nullptr; }

    // The same target, seen as a derived type; empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() { *this = Ref(); }

    // Compares targets; two empty handles are equal whatever they once held.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    HandleId id_;
};

}  // namespace engine
