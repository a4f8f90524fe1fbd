#include "engine/animation/animation_types.h"

#include "engine/animation/animation_loader.h"
#include "engine/animation/animator.h"
#include "engine/core/describe.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.field("hitStop", &Animator::hitStop);
    t.operation("Play", &Animator::playByName);
    t.operation("CrossFade", &Animator::crossFadeByName);
    t.operation("SetBool", &Animator::setBoolByName);
    t.operation("SetFloat", &Animator::setFloatByName);
    t.operation("SetSpeed", &Animator::setSpeed);
}

void registerAnimationTypes(TypeRegistry& registry) {
    registerAnimationLoaders();
    registry.add<Animator>();
}

}  // namespace engine
