/*
 * Turns animator contracts into messages about what is lacking. The world form visits the
 * components of each object and hands them to the component form, which finds the type's contracts
 * in the registry, fetches the controller behind each and passes it to the single-contract form,
 * which ends in Animator::missing. Messages gain the component path and field on the way back up.
 */
#include "engine/animation/animator_contracts.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace engine {

std::vector<std::string> checkAnimatorContract(Component& controller,
                                               const AnimatorContract& contract) {
    if (const auto* animator = dynamic_cast<const Animator*>(&controller))
        return animator->missing(contract.states, contract.parameters);
    return {controller.describePath() + " is not an Animator"};
}

std::vector<std::string> checkAnimatorContracts(const Component& component) {
    std::vector<std::string> out;
    const TypeInfo* info = TypeRegistry::global().of(component);
    // A type the registry does not know has no contracts to check, so it yields no messages.
    if (!info) return out;
    // The contract reads the field through a non-const accessor; nothing is changed.
    auto& c = const_cast<Component&>(component);
    for (const auto& contract : info->contracts) {
        const std::string where = component.describePath() + "." + contract.field + ": ";
        Component* controller = contract.controller(c);
        if (!controller) {
            // One message with the counts stands in for the whole contract, since there is no
            // controller to ask for names.
            out.push_back(where + "not set, but it must hold " +
                          std::to_string(contract.states.size()) + " state(s) and " +
                          std::to_string(contract.parameters.size()) + " parameter(s)");
            continue;
        }
        for (auto& m : checkAnimatorContract(*controller, contract)) out.push_back(where + m);
    }
    return out;
}

std::vector<std::string> checkAnimatorContracts(const World& world) {
    std::vector<std::string> out;
    world.forEachObject([&](SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            auto found = checkAnimatorContracts(o.component(i));
            out.insert(out.end(), found.begin(), found.end());
        }
    });
    return out;
}

}  // namespace engine
