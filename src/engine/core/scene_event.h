#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/value.h"

namespace engine {

// A list of calls wired up in a scene ({target, operation, argument}) and
// raised by the code at fixed points. An empty event does nothing. A call
// whose target is gone is skipped.
//
// Targets are a component ("Panel#UIButtons") or an object ("Panel"); objects
// take the built-in operation SetActive(bool), or any operation of one of
// their components; components take the built-in SetEnabled(bool).
class SceneEvent {
public:
    struct Call {
        Ref<SceneObject> object;
        Ref<Component> component;  // for component operations
        bool onComponent = false;  // false: an object operation
        std::string operation;
        std::vector<Value> arguments;
    };

    void invoke() const;
    bool empty() const { return calls_.empty() && listeners_.empty(); }

    void addCall(Call call) { calls_.push_back(std::move(call)); }
    const std::vector<Call>& calls() const { return calls_; }
    void clear() {
        calls_.clear();
        listeners_.clear();
    }
    // Code-side listeners (a component's operation, or a plain function)
    // run after the scene's calls.
    template <class... L>
    void listen(L&&... listener) {
        listeners_.listen(std::forward<L>(listener)...);
    }

    // One call now: a component operation through its description, or an
    // object operation. False with `error` set when it cannot be made.
    static bool call(SceneObject& object, Component* component, std::string_view operation,
                     std::span<const Value> arguments, std::string& error);

private:
    std::vector<Call> calls_;
    Signal<> listeners_;
};

template <>
struct FieldCodec<SceneEvent> {
    static void read(const Json& j, SceneEvent& v, ReadContext& ctx);
    static Json write(const SceneEvent& v, WriteContext& ctx);
};

}  // namespace engine
