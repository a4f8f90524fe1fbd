/*
 * Templates that enter the state and operations shared by all fighters into the description of one
 * concrete fighter type F. Each group only adds entries to the builder it is handed and touches no
 * fighter object, so the entries follow the order in which the groups are called. Fields pass
 * through Own, and operations through a cast, because the builder is typed for F while the members
 * belong to the base. The bodies stand in a header because they are instantiated for the F of each
 * caller.
 */
#pragma once

// How a fighter describes the fields and operations of PlayerFighter among
// its own; included only by the fighters' sources.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/describe.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter.h"
#include "fighter/PunchCollider.h"

namespace fighterdescribe {
// A field of the shared base as one of the fighter's, for its description.
template <class F, class M>
constexpr M F::*Own(M PlayerFighter::*member) {
    // Rests on the implicit conversion from a base's member pointer to a derived class's, so F
    // must derive from PlayerFighter. An argument such as `&F::animator` has the type `M
    // PlayerFighter::*` only while PlayerFighter itself declares the member; if F declared one of
    // the same name, M could not be deduced and the call would not compile.
    return member;
}
}  // namespace fighterdescribe

template <class F>
void PlayerFighter::DescribeFrame(engine::TypeBuilder<F>& t) {
    using fighterdescribe::Own;
    t.field("animator", Own<F>(&F::animator));
    t.runtime("playerState", Own<F>(&F::playerState));
    t.field("bossBehaviour", Own<F>(&F::bossBehaviour));
    t.runtime("inFinishHim", Own<F>(&F::inFinishHim));
}

template <class F>
void PlayerFighter::DescribeAnimator(engine::TypeBuilder<F>& t, std::vector<std::string> states,
                                     std::vector<std::string> parameters) {
    // The contract goes under the same "animator" name that DescribeFrame registers, so the two
    // must be renamed together. Both lists arrive by value and are moved on.
    t.animatorContract("animator", fighterdescribe::Own<F>(&F::animator), std::move(states),
                       std::move(parameters));
}

template <class F>
void PlayerFighter::DescribeRage(engine::TypeBuilder<F>& t) {
    using fighterdescribe::Own;
    t.section("RAGE");
    t.field("ui_rage_field", Own<F>(&F::ui_rage_field));
    t.field("ui_rage_button", Own<F>(&F::ui_rage_button));
    t.runtime("Rage", Own<F>(&F::Rage));
    t.runtime("preparingRage", Own<F>(&F::preparingRage));
    t.field("rageAdd", Own<F>(&F::rageAdd));
    t.field("rageDuration", Own<F>(&F::rageDuration)).unit("s");
    t.field("maxRage", Own<F>(&F::maxRage));
    t.runtime("currentRageValue", Own<F>(&F::currentRageValue));
    t.field("ps_punch_l", Own<F>(&F::ps_punch_l));
    t.field("ps_punch_r", Own<F>(&F::ps_punch_r));
    t.field("sfx_rage", Own<F>(&F::sfx_rage));
}

template <class F>
void PlayerFighter::DescribeHealth(engine::TypeBuilder<F>& t, const char* unhurt) {
    using fighterdescribe::Own;
    t.section("HEALTH");
    // `unhurt` fills the place where other descriptions give the consequence of an unset
    // reference, as "power hits reach no boss" does for a power. It is a bare pointer, so a string
    // literal suits it best.
    t.required("healthcomponent", Own<F>(&F::healthcomponent), unhurt);
    t.runtime("maxHealth", Own<F>(&F::maxHealth));
    t.field("ui_health", Own<F>(&F::ui_health));
    t.field("ui_damage", Own<F>(&F::ui_damage));
    t.field("sfx_danger", Own<F>(&F::sfx_danger));
    t.field("sfx_death", Own<F>(&F::sfx_death));
    t.runtime("danger", Own<F>(&F::danger));
    t.field("recoilTime", Own<F>(&F::recoilTime)).unit("s");
    t.field("recoilKick", Own<F>(&F::recoilKick)).unit("units");
    t.field("ps_block", Own<F>(&F::ps_block));
    t.field("ps_guard_break", Own<F>(&F::ps_guard_break));
}

template <class F>
void PlayerFighter::DescribeHashes(engine::TypeBuilder<F>& t) {
    using fighterdescribe::Own;
    t.runtime("_anim_combat_idle", Own<F>(&F::_anim_combat_idle));
    t.runtime("_anim_punch_up_right", Own<F>(&F::_anim_punch_up_right));
    t.runtime("_anim_punch_up_left", Own<F>(&F::_anim_punch_up_left));
    t.runtime("_anim_punch_left", Own<F>(&F::_anim_punch_left));
    t.runtime("_anim_punch_right", Own<F>(&F::_anim_punch_right));
    t.runtime("_anim_block_idle", Own<F>(&F::_anim_block_idle));
    t.runtime("_anim_block", Own<F>(&F::_anim_block));
    t.runtime("_anim_shake_block", Own<F>(&F::_anim_shake_block));
}

template <class F>
void PlayerFighter::DescribeOperations(engine::TypeBuilder<F>& t) {
    // The member pointers are taken as F's, as the builder wants them.
    t.operation("Move", static_cast<void (F::*)(int)>(&F::Move));
    // Each cast spells out the whole signature: it turns the base's member pointer into F's and,
    // if the name is overloaded, selects the matching form. A parameter changed in the fighter
    // must be changed here too, or the build stops.
    t.operation("BlockDown", static_cast<void (F::*)()>(&F::BlockDown));
    t.operation("BlockUp", static_cast<void (F::*)()>(&F::BlockUp));
    t.operation("Damage", static_cast<void (F::*)(float)>(&F::Damage));
    t.operation("AddRage", static_cast<void (F::*)(float)>(&F::AddRage));
    t.operation("CheckHealth", static_cast<void (F::*)()>(&F::CheckHealth));
    t.operation("SetAddRage", static_cast<void (F::*)(float)>(&F::SetAddRage));
    t.operation("StartRage", static_cast<void (F::*)()>(&F::StartRage));
    t.operation("StopRage", static_cast<void (F::*)()>(&F::StopRage));
    t.operation("StartStaticMode", static_cast<void (F::*)()>(&F::StartStaticMode));
    t.operation("FinishStaticMode", static_cast<void (F::*)()>(&F::FinishStaticMode));
}
